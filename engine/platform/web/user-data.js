// The player's own files (the settings store with the stored progress) in a browser page: the
// folder $XDG_DATA_HOME points at is the browser's persistent storage (IndexedDB), read back
// before the game starts. The game writes to memory; writeBack copies the folder to storage and
// is called after every save. Outside a browser page (node running `holdout sim`) nothing of this
// happens and the files stay in memory.
if (typeof window === 'object' && typeof indexedDB === 'object') {
  var holdoutUserFolder = '/userdata';
  Module.holdoutUserData = {
    // Saves under way (one at a time) and a further one asked for meanwhile.
    writing: false,
    again: false,
    written: 0,
    failed: null,
    writeBack: function () {
      var self = Module.holdoutUserData;
      if (self.writing) {
        self.again = true;
        return;
      }
      self.writing = true;
      FS.syncfs(false, function (error) {
        self.writing = false;
        if (error) {
          self.failed = String(error);
          err('holdout: the progress could not be kept in the browser\'s storage: ' + error);
        } else {
          self.written++;
        }
        if (self.again) {
          self.again = false;
          self.writeBack();
        }
      });
    },
    // True once nothing is waiting to be written (for a page that is about to close).
    settled: function () {
      var self = Module.holdoutUserData;
      return !self.writing && !self.again;
    }
  };
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = holdoutUserFolder;
    FS.mkdir(holdoutUserFolder);
    FS.mount(IDBFS, {}, holdoutUserFolder);
    addRunDependency('holdout-user-data');
    FS.syncfs(true, function (error) {
      // Without storage (a private window may refuse it) the game still starts, from defaults.
      if (error) err('holdout: the browser\'s storage could not be read: ' + error);
      removeRunDependency('holdout-user-data');
    });
  });
}
