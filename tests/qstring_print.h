#pragma once
// Readable failures: GoogleTest shows a QString as its text in quotes instead of as bytes. One definition
// for the whole test program, inline and global, so that gtest's printer finds it by argument-dependent
// lookup wherever it is instantiated. Every test source that compares QStrings should see it (the shared
// fixture headers include it): a source that did not would instantiate gtest's default printer for
// QString, and the linker would keep one of the two.

#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
