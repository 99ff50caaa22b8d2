#pragma once

#include <QIcon>
#include <QStringView>

// The print view's toolbar pictures, drawn here: one per button key.
QIcon PrintViewIcon(QStringView key);
