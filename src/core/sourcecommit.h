#ifndef SOURCECOMMIT_H
#define SOURCECOMMIT_H

// An output made from a data file (an export, a copy, a derived file, a
// table of figures) that was read through one held file
// (VexaReader::Access::Held) takes its place only while that file is still
// the one its name names, as it was when it was opened: another program may
// cut, write or replace the source while the output is made, and the output
// would then be made of two files, or of one that is no longer there.

class SaveFile;
class QString;
class VexaReader;

enum class SourceCommit {
    Committed,
    Dropped, // not complete: the new file is dropped, an older one kept
    SourceChanged, // dropped too; reason gets the reader's account of the change
    WriteFailed // writing or renaming failed (commitSaveFile's reason)
};

// Puts out in place of an older file through commitSaveFile, when complete
// and when source still holds the file it read unchanged.
SourceCommit commitFromSource(SaveFile &out, bool complete, VexaReader &source,
                              QString *reason = nullptr);

#endif // SOURCECOMMIT_H
