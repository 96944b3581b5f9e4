// The per-user data folder of the browser build lives in the browser's IndexedDB (IDBFS). It is loaded
// into the in-memory file system before the program starts, so the save store reads what the last visit
// wrote, and written back after every file write (engine/io calls Module.vxPersistStorage).

// Where DataDir puts the folder in the browser: emscripten's HOME is /home/web_user.
var VX_DATA_DIR = '/home/web_user/.local/share/vornix';

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function vxMountStorage() {
  FS.mkdirTree(VX_DATA_DIR);
  FS.mount(IDBFS, {}, VX_DATA_DIR);
  addRunDependency('vx-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('[Storage] could not load the saved data:', err);
    removeRunDependency('vx-storage');
  });
});

// Writes back to IndexedDB. A write that comes while one is running asks for one more pass afterwards,
// so the last state always lands and passes never overlap.
var vxSyncRunning = false;
var vxSyncWanted = false;
Module['vxStorageSyncs'] = 0;
Module['vxPersistStorage'] = function () {
  if (vxSyncRunning) {
    vxSyncWanted = true;
    return;
  }
  vxSyncRunning = true;
  FS.syncfs(false, function (err) {
    vxSyncRunning = false;
    if (err) console.warn('[Storage] could not store the data:', err);
    else Module['vxStorageSyncs']++;
    if (vxSyncWanted) {
      vxSyncWanted = false;
      Module['vxPersistStorage']();
    }
  });
};

// True when every write so far has reached IndexedDB (the browser test waits for it before a reload).
Module['vxStorageIdle'] = function () {
  return !vxSyncRunning && !vxSyncWanted;
};
