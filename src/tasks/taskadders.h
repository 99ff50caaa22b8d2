#pragma once

#include "tasks/form4002.h"

// The style chooser's three task adders: the custom slab of "添 加(F6)",
// a volume style and a size style. Each asks for the quantity first (0 adds
// nothing) and adds the task to the order the caller tag names.
Form4002::Hooks TaskAdderHooks();

// Makes the order windows' task add open the style chooser, and every
// style chooser opened from now on add tasks with them; the graphic order
// sheet draws a missing slab drawing again with the drawing window.
void InstallTaskAdders();
