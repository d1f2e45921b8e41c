// The control panel's announcement tape buttons.
#include "ui/board/Form1.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/platform/GroupBox.h"
#include "ui/sound/mdlKz_Tape.h"
#include "ui/stepping/frmCtl.h"

#include <QPushButton>

// Qt disables whatever sits inside a disabled group box, so one call covers its contents.
void frmCtl::ShowSpeechAvailable(bool available) {
    grpKz_Tape->setTitle(available ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
    grpKz_Tape->setEnabled(available);
}

void frmCtl::ShowBroadcastLoad(mdlKz_Tape::BroadcastLoad load) {
    using mdlKz_Tape::BroadcastLoad;
    // Loaded while speech is unavailable changes nothing here, just like an outcome that is
    // neither Loaded nor Unusable.
    if (load == BroadcastLoad::Loaded && tape_.SpeechAvailable) {
        grpKz_Tape->setEnabled(true);
        // A button disabled by its own call stays disabled when its parent is enabled, so each
        // gets its own call.
        for (QPushButton* b : {cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet})
            b->setEnabled(true);
    } else if (load == BroadcastLoad::Unusable) {
        grpKz_Tape->setEnabled(false);
    }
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

// Only 1 moves the tape forward; the same number goes on to Command2_Click if the step flag is 1.
void frmCtl::TapeStep(int direction) {
    // A synchronous sound before the announcement holds the panel, and the strip stands still.
    BeginWait();
    Form1& board = peers_.Board();
    board.HoldStill();
    // Pairs with BeginWait and HoldStill above, so both branches must pass it on. Copying
    // direction keeps it valid after TapeStep returns.
    auto then = [this, &board, direction] {
        board.ReleaseStill();
        EndWait();
        // Tested even when the tape stood at its end, so a last record with 1 steps again.
        if (mdlKz_Tape::GetStepFlag(tape_, mdlKz_Tape::GetTapePos(tape_)) == 1) Command2_Click(direction);
    };
    if (direction == 1)
        mdlKz_Tape::TapeNext(host_, tape_, peers_.Options(), then);
    else
        mdlKz_Tape::TapeBack(host_, tape_, peers_.Options(), then);
}

// Leaves the hold and the wait alone; ending them stays with TapeStep's callback.
void frmCtl::cmdTapeStop_Click() {
    mdlKz_Tape::StopSpeaking(tape_);
}

void frmCtl::cmdTapeSet_Click() {
    mdlKz_Tape::ShowVoiceSettings(tape_, this);
}
