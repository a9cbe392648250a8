#pragma once

class QDialog;
class QFormLayout;

// The last row of the small settings dialogs: "Ok" (the default button) accepts the dialog,
// "Cancel" rejects it.
void AddOkCancelButtons(QDialog& dialog, QFormLayout& form);
