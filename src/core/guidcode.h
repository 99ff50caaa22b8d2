#pragma once

#include <QString>

// A new record code: a random 128-bit value in registry form,
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", 38 characters, hexadecimal
// digits in upper case.
QString NewGuidCode();
