// The control panel's announcement tape buttons.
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
    mdlKz_Tape::TapeNext(peers_.Options());
    // Tested even when the tape stood at its end, so a last record with 1 steps again.
    if (mdlKz_Tape::GetStepFlag(mdlKz_Tape::GetTapePos()) == 1) Command2_Click(1);
}

void frmCtl::cmdTapeBack_Click() {
    mdlKz_Tape::TapeBack(peers_.Options());
    if (mdlKz_Tape::GetStepFlag(mdlKz_Tape::GetTapePos()) == 1) Command2_Click(0);
}

void frmCtl::cmdTapeStop_Click() {
    mdlKz_Tape::StopSpeaking();
}

void frmCtl::cmdTapeSet_Click() {
    mdlKz_Tape::ShowVoiceSettings(this);
}
