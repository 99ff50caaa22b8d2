#pragma once

#include <QtGlobal>

// The quantity of the task being added: 0 means no task is to be added.
// Written by the quantity prompt's save, read by the style chooser's adders.
inline qint16 TaskQuantity = 0;

// Sets TaskQuantity to 0, asks for the quantity modally and returns what
// the prompt left in it.
qint16 AskTaskQuantity();
