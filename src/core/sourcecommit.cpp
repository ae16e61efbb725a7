#include "sourcecommit.h"

#include "filewrite.h"
#include "vexareader.h"

SourceCommit commitFromSource(SaveFile &out, bool complete, VexaReader &source, QString *reason)
{
    if (!complete) {
        commitSaveFile(out, false, reason);
        return SourceCommit::Dropped;
    }
    // Asked last, right before the rename: a change up to here shows.
    if (!source.heldFileUnchanged()) {
        commitSaveFile(out, false);
        if (reason)
            *reason = source.lastError().toQString();
        return SourceCommit::SourceChanged;
    }
    return commitSaveFile(out, true, reason) ? SourceCommit::Committed : SourceCommit::WriteFailed;
}
