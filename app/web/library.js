// The JavaScript the game calls into (declared in app/web/PageCalls.h). Kept here rather than in
// the C++ sources so no formatter or compiler ever reads it as C++.
mergeInto(LibraryManager.library, {
  crease_page_open_tab: function (address) {
    try {
      // A tab of its own, with no handle back to the game's page.
      window.open(UTF8ToString(address), "_blank", "noopener");
      return 1;
    } catch (e) {
      return 0;
    }
  },
  crease_page_online: function () {
    return typeof navigator === "undefined" || navigator.onLine ? 1 : 0;
  },
  crease_page_css_width: function () {
    return (Module.canvas && Module.canvas.clientWidth) || 1;
  },
  crease_page_css_height: function () {
    return (Module.canvas && Module.canvas.clientHeight) || 1;
  },
  crease_page_after_frame: function () {
    // When the first picture was drawn, from the page's start: the benchmark's load time.
    if (Module.creaseFirstFrameAt === undefined) Module.creaseFirstFrameAt = performance.now();
    if (Module.creaseAfterFrame) Module.creaseAfterFrame();
  },
  // Whether one of the game's text fields takes typing; the page lets the keyboard go when none does.
  crease_page_editing: function (editing) {
    if (Module.creaseEditing) Module.creaseEditing(editing !== 0);
  },
  // Where the full-screen button goes: the middle of the spot the screen keeps for it, in the
  // canvas's CSS pixels, or (kept 0) the page's own place.
  crease_page_button_spot: function (kept, x, y) {
    if (Module.creaseButtonSpot) Module.creaseButtonSpot(kept !== 0, x, y);
  },
  crease_page_started: function () {
    if (Module.creaseStarted) Module.creaseStarted();
  },
  crease_page_failed: function (why) {
    if (Module.creaseFailed) Module.creaseFailed(UTF8ToString(why));
  },
  crease_page_resume_sound__deps: ["$AL"],
  crease_page_resume_sound: function () {
    if (!AL || !AL.contexts) return;
    for (var id in AL.contexts) {
      var c = AL.contexts[id];
      if (c && c.audioCtx && c.audioCtx.state !== "running") c.audioCtx.resume();
    }
  },
  // 0 no sound device, 1 suspended, 2 running, 3 closed.
  crease_page_sound_state__deps: ["$AL"],
  crease_page_sound_state: function () {
    if (!AL || !AL.contexts) return 0;
    for (var id in AL.contexts) {
      var c = AL.contexts[id];
      if (c && c.audioCtx) return { suspended: 1, running: 2, closed: 3 }[c.audioCtx.state] || 0;
    }
    return 0;
  },
});
