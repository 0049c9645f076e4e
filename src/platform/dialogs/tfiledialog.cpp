#include "platform/dialogs/tfiledialog.h"

// The dialog the framework builds of its own controls.
template class TFileDialogOf<TDialog>;
