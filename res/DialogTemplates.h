#pragma once

#include "platform/DialogTemplate.h"

// The program's dialog templates by id (IDD_...), each with the program's pictures; nullptr
// for an unknown id.
const DialogTemplate* FindDialogTemplate(int id);
