// The control panel's announcement tape buttons.
#include "board/Form1.h"
#include "controls/ChimeiCtl_C2.h"
#include "sound/mdlKz_Tape.h"
#include "stepping/frmCtl.h"

#include <QPushButton>

mdlKz_Tape::TapeFrame frmCtl::TapeFrame() const {
    return {grpKz_Tape, {cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet}};
}

void frmCtl::ConnectTape() {
    connect(cmdTapeNext, &QPushButton::clicked, this, &frmCtl::cmdTapeNext_Click);
    connect(cmdTapeBack, &QPushButton::clicked, this, &frmCtl::cmdTapeBack_Click);
    connect(cmdTapeStop, &QPushButton::clicked, this, &frmCtl::cmdTapeStop_Click);
    connect(cmdTapeSet, &QPushButton::clicked, this, &frmCtl::cmdTapeSet_Click);
}

void frmCtl::cmdTapeNext_Click() {
    TapeStep(1);
}

void frmCtl::cmdTapeBack_Click() {
    TapeStep(0);
}

void frmCtl::TapeStep(int direction) {
    // A synchronous sound before the announcement holds the panel, and the strip stands still.
    BeginWait();
    ChimeiCtl_C2* strip = peers_.Board().ChimeiCtl;
    strip->HoldStill();
    auto then = [this, strip, direction] {
        strip->ReleaseStill();
        EndWait();
        // Tested even when the tape stood at its end, so a last record with 1 steps again.
        if (mdlKz_Tape::GetStepFlag(mdlKz_Tape::GetTapePos()) == 1) Command2_Click(direction);
    };
    if (direction == 1)
        mdlKz_Tape::TapeNext(peers_.Options(), then);
    else
        mdlKz_Tape::TapeBack(peers_.Options(), then);
}

void frmCtl::cmdTapeStop_Click() {
    mdlKz_Tape::StopSpeaking();
}

void frmCtl::cmdTapeSet_Click() {
    mdlKz_Tape::ShowVoiceSettings(this);
}
