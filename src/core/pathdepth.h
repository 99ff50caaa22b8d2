#pragma once

#include <QStringView>

// The level of a tree node from its full path, the captions from the top
// joined by "\": the number of separators plus 1.
qint16 PathDepth(QStringView path);
