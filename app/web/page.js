// The page's side of the browser build (before heft.js loads): the canvas, the loading bar,
// the profile's folder kept in IndexedDB, the command line from the address's query
// (?seed=3&test-level=0 gives --seed 3 --test-level 0), and heftDump() for tests.
'use strict';

const kProfile = '/profile'; // the data folder: prefs.json, heft.log, analytics

function commandLine() {
  const args = ['--data-dir', kProfile];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  }
  return args;
}

function showProgress(text) {
  // Emscripten reports "Downloading data... (done/total)" while heft.data comes in.
  const counts = /\((\d+)\/(\d+)\)/.exec(text);
  if (counts) document.getElementById('fill').style.width = (100 * counts[1] / counts[2]) + '%';
}

// The profile's folder lives in memory and is copied from IndexedDB before the game starts
// (the game syncs it back after every save). Without IndexedDB the game starts afresh.
function mountProfile() {
  FS.mkdir(kProfile);
  FS.mount(IDBFS, {}, kProfile);
  addRunDependency('profile');
  FS.syncfs(true, (error) => {
    if (error) console.error('the saved profile could not be read from the browser\'s storage:', error);
    removeRunDependency('profile');
  });
}

// When the game stops before it draws (a bad address query, no WebGL2), the page says why.
const errors = []; // what the game printed to stderr
function showStopped(why) {
  document.getElementById('status').textContent = 'Heft stopped: ' + why;
  document.getElementById('bar').style.display = 'none';
}

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: commandLine(),
  preRun: [mountProfile],
  setStatus: showProgress,
  print: (text) => console.log(text),
  printErr: (text) => {
    console.error(text);
    errors.push(text);
  },
  onExit: (code) => showStopped(errors.slice(-2).join(' ') || 'exit code ' + code),
  onAbort: (what) => showStopped(String(what)),
  // performance.now() counts from the navigation: the time to the first frame, for tests.
  onFirstFrame: () => {
    window.heftFirstFrame = performance.now();
    document.getElementById('loading').style.display = 'none';
  },
};

// The automation dump of the running game (the desktop's `dump` command), as an object.
window.heftDump = () => JSON.parse(Module.ccall('heft_dump', 'string', [], []));
