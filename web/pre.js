// The page's side of the web build, run before the game starts (emcc --pre-js).
//  - The command line: the content and the store at fixed places; "?lang=xx", "?seed=N" and
//    "?args=..." (space-separated, for tests) from the address.
//  - Saved progress: /store is the browser's IndexedDB. It is read before the game starts and
//    written back after each frame that changed the store (batched while a copy runs) and when
//    the page is hidden or left.
//  - The canvas fills the page; the game pauses while the page is hidden (the browser stops
//    animation frames) and audio resumes on the first touch, as browsers require.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var query = new URLSearchParams(window.location.search);
  var args = ['--content', '/content', '--prefs', '/store/prefs.sqlite3'];
  if (query.get('lang')) args.push('--lang', query.get('lang'));
  if (query.get('seed')) args.push('--seed', query.get('seed'));
  if (!query.get("args") || query.get("args").indexOf("--size") < 0)
    args.push("--size", Math.max(1, window.innerWidth) + "x" + Math.max(1, window.innerHeight));
  if (query.get("args")) args = args.concat(query.get('args').split(' ').filter(function (a) { return a; }));
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  // The copy to IndexedDB: one at a time, and one more if writes came while it ran.
  var syncing = false, again = false;
  Module.farshotStoreSyncs = 0;
  Module.farshotFilesChanged = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('farshot: saving progress to the browser failed: ' + err);
      else Module.farshotStoreSyncs++;
      if (again) { again = false; Module.farshotFilesChanged(); }
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.farshotFilesChanged();
  });
  window.addEventListener('pagehide', function () { Module.farshotFilesChanged(); });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/store');
    FS.mount(IDBFS, {}, '/store');
    addRunDependency('farshot-store');
    FS.syncfs(true, function (err) {
      // Without the browser's storage the game still starts; the store's own rules apply.
      if (err) console.error('farshot: the saved progress could not be read: ' + err);
      removeRunDependency('farshot-store');
    });
  });

  // Loading: emcc reports "Downloading data... (done/total)" while the data comes.
  Module.setStatus = function (text) {
    var bar = document.getElementById('progress-bar');
    var box = document.getElementById('loading');
    if (!bar || !box) return;
    var m = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
    if (m) bar.style.width = (100 * parseInt(m[1], 10) / parseInt(m[3], 10)).toFixed(1) + '%';
    if (!text) box.style.display = 'none';
  };
  Module.monitorRunDependencies = function (left) {
    if (left === 0) Module.setStatus('');
  };
  // Frames the page has run, for tests that must hold a touch over a whole frame.
  Module.farshotFrames = 0;
  Module.preMainLoop = function () { Module.farshotFrames++; };
  Module.onRuntimeInitialized = function () {
    Module.farshotStarted = performance.now();
  };

  // Browsers start audio only after a gesture: the first touch or key resumes SDL's context.
  function resumeAudio() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume();
    if (ctx && ctx.state === 'running') {
      ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (e) {
        window.removeEventListener(e, resumeAudio, true);
      });
    }
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (e) {
    window.addEventListener(e, resumeAudio, true);
  });

  // A phone held upright still shows the game across: the browser may lock it once in full screen.
  Module.farshotLockLandscape = function () {
    try {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    } catch (e) {}
  };
})();
