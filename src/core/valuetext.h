#pragma once

#include <QString>

class QVariant;

// A database value as the lists show it and the record sets hand it out,
// the same on both engines: null as the empty text, numbers through
// NumberText, dates as "yyyy-MM-dd", timestamps as "yyyy-MM-dd HH:mm:ss".
QString ValueText(const QVariant &value);
