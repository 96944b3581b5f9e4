// Keeps the data folder durable where the file system itself is not: in the browser the folder is an
// in-memory copy of IndexedDB, written back after every change. Natively files are durable once
// written, and this does nothing.
#pragma once

namespace eng {

// Called after every successful change in the data folder (atomic writes, removals). In the browser it
// starts a write-back to IndexedDB, which finishes on a later frame; writes that come meanwhile are
// folded into one more pass.
void persist_storage();

}  // namespace eng
