// The page's side of the browser build (before heft.js loads): the canvas, the loading bar,
// the profile's folder kept in IndexedDB, the command line from the address's query
// (?seed=3&test-level=0 gives --seed 3 --test-level 0), the build kept for offline play by the
// service worker (sw.js), a tester's recording of the run (?record=1) and its replay
// (?replay=FILE), and heftDump() for tests.
'use strict';

const kProfile = '/profile'; // the data folder: prefs.json, heft.log, analytics
const kRecording = '/tmp/run.heftrun'; // where ?record=1 keeps the run's recording
const kReplay = '/tmp/replay.heftrun'; // where ?replay=FILE puts the recording it fetched
const kBuild = '@HEFT_BUILD@'; // the build's digest (scripts/tools/stamp_web.py); recordings name it
const kUpdateWait = 4000; // ms an online start waits to learn of a newer build before playing this one

function commandLine() {
  const args = ['--data-dir', kProfile];
  for (const [key, value] of new URLSearchParams(location.search)) {
    // A recording's file is the page's own, in its memory: an address names no path the game writes or reads.
    if (key === 'record') {
      args.push('--record', kRecording);
      continue;
    }
    if (key === 'replay') {
      args.push('--replay', kReplay);
      continue;
    }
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

// ?replay=FILE: the recording at FILE, beside the page (the same origin only), fetched into the
// file the game replays before it starts. One that cannot be fetched is missing, as the game says.
function fetchReplay() {
  const wanted = new URLSearchParams(location.search).get('replay');
  if (wanted === null) return;
  const url = new URL(wanted, location.href);
  if (url.origin !== location.origin) return;
  addRunDependency('replay');
  fetch(url)
    .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(`HTTP ${response.status}`))))
    .then((bytes) => FS.writeFile(kReplay, new Uint8Array(bytes)))
    .catch((error) => console.error(`the recording ${wanted} could not be fetched:`, String(error.message || error)))
    .finally(() => removeRunDependency('replay'));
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
  preRun: [mountProfile, fetchReplay],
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

// ?record=1: the recording of the run so far, downloaded by the page's button as
// heft-<frame>.heftrun (?replay=FILE on this build plays it again); tests read its bytes.
window.heftRecording = () => {
  const path = Module.ccall('heft_save_recording', 'string', [], []);
  return path ? FS.readFile(path) : null;
};
function offerRecording() {
  const button = document.getElementById('save-run');
  button.style.display = 'block';
  button.addEventListener('click', () => {
    const bytes = window.heftRecording();
    if (!bytes) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = `heft-${heftDump().frame}.heftrun`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10_000);
  });
}

// The service worker keeps this build for offline play. Once it answers the page (every visit
// after the first), a newer build on the server is kept first, takes over, and the page starts
// again on it, before any file of the game is asked for, so a visit never plays files of two
// builds; offline, or when no answer comes soon, this build plays and the newer one waits for
// the next visit.
async function keepBuild() {
  if (!('serviceWorker' in navigator)) return; // an address that is neither https nor localhost
  try {
    const registration = await navigator.serviceWorker.register('sw.js');
    if (!navigator.serviceWorker.controller) return; // the first visit: the worker keeps the build meanwhile
    await Promise.race([registration.update(), new Promise((_, late) => setTimeout(late, kUpdateWait, new Error('no answer')))]);
    const incoming = registration.installing || registration.waiting;
    if (!incoming) return;
    document.getElementById('status').textContent = 'Updating';
    await new Promise((done, failed) => {
      const check = () => {
        if (incoming.state === 'installed') done();
        if (incoming.state === 'redundant') failed(new Error('the new build could not be kept'));
      };
      incoming.addEventListener('statechange', check);
      check();
    });
    const taken = new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
    incoming.postMessage('take-over');
    await taken;
    location.reload();
    await new Promise(() => {}); // the page starts again
  } catch (error) {
    console.log('this build plays:', String(error && error.message || error));
  }
}

function startGame() {
  const script = document.createElement('script');
  script.src = 'heft.js';
  script.async = true;
  document.body.appendChild(script);
}

Module.heftBuild = kBuild;
if (new URLSearchParams(location.search).has('record')) offerRecording();
keepBuild().then(startGame);
