// Runs inside the game's module before it starts. In a browser tab the save folder /save lives on
// IndexedDB: it is read back before main() runs, and copied out after every frame that wrote to
// it, when the tab is hidden and when the page goes away. Under node (the tests' headless runs)
// nothing of this applies.
if (typeof window !== "undefined") {
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/save");
    FS.mount(IDBFS, {}, "/save");
    addRunDependency("crease-save");
    FS.syncfs(true, function (err) {
      if (err) console.warn("crease: the saved game could not be read", err);
      removeRunDependency("crease-save");
    });
    // Anything that changes a file under /save marks the save as needing a copy.
    function underSave(where) {
      var path = typeof where === "string" ? where
               : typeof where === "number" ? (FS.getStream(where) || {}).path
               : where && where.path;
      return typeof path === "string" && path.indexOf("/save/") === 0;
    }
    ["write", "unlink", "rename", "truncate", "ftruncate"].forEach(function (name) {
      var original = FS[name];
      FS[name] = function (where) {
        if (underSave(where)) Module.creaseSaveDirty = true;
        return original.apply(this, arguments);
      };
    });
  });

  var saving = false;
  var again = false;
  var savedCallbacks = [];
  // Copies /save to IndexedDB; one copy at a time, a request during a copy runs right after it.
  Module.creaseSave = function (done) {
    if (done) savedCallbacks.push(done);
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    Module.creaseSaveDirty = false;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn("crease: the game could not be saved", err);
      if (again || Module.creaseSaveDirty) {
        again = false;
        Module.creaseSave();
        return;
      }
      var callbacks = savedCallbacks;
      savedCallbacks = [];
      callbacks.forEach(function (cb) { cb(err); });
    });
  };
  Module.creaseAfterFrame = function () {
    if (Module.creaseSaveDirty) Module.creaseSave();
  };
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") Module.creaseSave();
  });
  window.addEventListener("pagehide", function () { Module.creaseSave(); });
}
