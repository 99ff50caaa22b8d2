#pragma once

#include <QString>

// Runs the list layout that a column settings caller key names ("form1001"
// and the like, compared exactly). False for a key that names no open list
// layout: nothing is laid out then.
bool RerunGridLoader(const QString &key);
