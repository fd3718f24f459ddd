// Runs inside tavelin.js before the program starts: the program's working
// folder is mounted from the browser's IndexedDB (IDBFS) and made the current
// directory, and the program waits until its files have been read back. The
// page (index.html) is then told, so it can follow the program's files.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/tavelin';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  FS.chdir(folder);
  addRunDependency('tavelin-folder');
  FS.syncfs(true, function (error) {
    if (Module['onFolderLoaded']) Module['onFolderLoaded'](FS, folder, error);
    removeRunDependency('tavelin-folder');
  });
});
