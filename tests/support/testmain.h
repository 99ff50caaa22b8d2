#pragma once

#include <QObject>

#include <initializer_list>

// Runs each test object of one test program in turn under one QApplication.
// Returns the number of objects that had failures, so CTest sees any failure.
int runTestObjects(int argc, char **argv, std::initializer_list<QObject *(*)()> factories);
