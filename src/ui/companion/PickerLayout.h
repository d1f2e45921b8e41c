#pragma once

class QFileDialog;

namespace companion {

// The file and folder pickers are Qt's own (so that they speak Japanese whatever the
// desktop), in the detail view with the file list's columns as wide as what they
// show and the side bar wide enough for its places.
void PreparePicker(QFileDialog& dialog);

} // namespace companion
