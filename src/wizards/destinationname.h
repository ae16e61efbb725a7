#ifndef DESTINATIONNAME_H
#define DESTINATIONNAME_H

// The name the processing wizard proposes for its output file.

#include <QString>

// folder/base + " " + word + "." + suffix beside the source file (base up to
// the name's first point, suffix after its last), or with " (1)", " (2)", ...
// after word: the first such name that no file has, so nothing existing is
// overwritten and the source never is its own output.
QString proposeDestination(const QString &sourceFile, const QString &word);

#endif // DESTINATIONNAME_H
