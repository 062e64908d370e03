// The browser build as an installed app, in Debian's Chromium at a phone's screen: its manifest
// is one Chromium installs, with the icons it names at their sizes; after one visit, with the
// network off and the server gone, a reload draws the first frame, a tap starts the level, the
// no-connection indicator shows and the profile is the one before; a second build served after
// the first is the one that runs after a reload, the only one kept and every file its own; and
// ?record=1 lets a tester download the run's recording, made by that build, which ?replay=FILE
// plays again in the page to the same end.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { kSourceDir, kWebDir, launchPhone, sleep, waitForDump } from './browser.mjs';

const kDeadline = 300_000; // ms a test may take before it fails instead of hanging CI
const kThumb = { x: 195, y: 658 }; // CSS pixels: a tap below the strongman starts the level
const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

const builds = fs.mkdtempSync(path.join(os.tmpdir(), 'heft-builds-'));
const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// A copy of the built page, stamped as a build of its own after `change` (scripts/tools/stamp_web.py);
// returns its folder and digest.
function makeBuild(name, change = () => {}) {
  const folder = path.join(builds, name);
  // Without the gzip twins, which the test's server does not send and a change would leave stale.
  fs.cpSync(kWebDir, folder, { recursive: true, filter: (source) => !source.endsWith('.gz') });
  change(folder);
  const digest = execFileSync('python3', [path.join(kSourceDir, 'scripts/tools/stamp_web.py'), folder]).toString().trim();
  return { folder, digest };
}

// One origin whose files come from whichever build is served now; `down` drops every connection,
// as a phone without a network would see it.
function serveBuilds() {
  const state = { root: null, down: false };
  const server = http.createServer((request, response) => {
    if (state.down) {
      request.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/\/$/, '/index.html');
    const file = path.join(state.root, path.normalize(name));
    if (!file.startsWith(state.root + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(Object.assign(state, {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  }))));
}

let server;
let browser;
let context;
let page;
let first; // the build served at the first visit
let served; // the build the server has now

const dump = () => page.evaluate(() => window.heftDump());
const waitFor = (what, condition, seconds) => waitForDump(dump, what, condition, seconds);
// The page (reloaded, or at `url`) up to its first frame, on the build with `digest`.
async function open(digest, url) {
  await (url ? page.goto(url) : page.reload());
  await page.waitForFunction((build) => window.heftFirstFrame && Module.heftBuild === build, digest, { timeout: 90_000 });
}

before(async () => {
  first = makeBuild('first');
  served = first;
  server = await serveBuilds();
  server.root = first.folder;
  // The phone's browser at one pixel a point: what these tests check does not hang on the pixel
  // ratio, and a software renderer draws a ninth of the pixels.
  let phone;
  ({ browser, context: phone } = await launchPhone());
  context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  await phone.close();
  page = await context.newPage();
  page.on('console', (message) => { if (message.type() === 'error') console.log(`page: ${message.text()}`); });
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
}, { timeout: kDeadline });

after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(builds, { recursive: true, force: true });
});

test('the manifest is one Chromium installs, and its icons exist at their sizes', { timeout: kDeadline }, async () => {
  await open(first.digest, server.url);
  const manifest = JSON.parse(fs.readFileSync(path.join(first.folder, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Heft');
  assert.equal(manifest.short_name, 'Heft');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.match(manifest.theme_color, /^#[0-9A-Fa-f]{6}$/);
  for (const icon of manifest.icons) {
    const png = fs.readFileSync(path.join(first.folder, icon.src));
    assert.equal(png.subarray(1, 4).toString(), 'PNG', icon.src);
    const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)]; // the IHDR chunk
    assert.equal(`${width}x${height}`, icon.sizes, icon.src);
  }
  assert.deepEqual(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort(), ['192x192 any', '512x512 any', '512x512 maskable']);
  // Chromium's own reading of the page's manifest: parsed without a fault, and installable.
  const cdp = await context.newCDPSession(page);
  const read = await cdp.send('Page.getAppManifest');
  assert.deepEqual(read.errors, [], JSON.stringify(read.errors));
  await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60_000 });
  // A test's browser context is incognito, which no page can be installed from; nothing else stops it.
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
  await cdp.detach();
});

test('after one visit the game loads and plays with the network off, and keeps its profile', { timeout: kDeadline }, async () => {
  await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60_000 });
  const stored = (await waitFor('the hole game', (d) => d.game.state === 'SceneAttackHole' && d.game.hole, 60)).profile;
  await sleep(1000); // the profile's save reaches IndexedDB
  await context.setOffline(true);
  server.down = true;
  try {
    await open(first.digest);
    await waitFor('the no-connection indicator', (d) => d.network.indicator === true, 60);
    await waitFor('the hole game', (d) => d.game.state === 'SceneAttackHole' && d.game.hole, 60);
    // Taps during the loading screen are ignored: tap until the level starts.
    for (let tries = 0; !(await dump()).game.hole.isStartGame; ++tries) {
      assert.ok(tries < 40, 'taps did not start the level');
      await page.touchscreen.tap(kThumb.x, kThumb.y);
      await sleep(500);
    }
    const offline = (await dump()).profile;
    for (const key of Object.keys(stored).filter((k) => k !== 'TimeExit' && k !== 'CountPlayGame')) {
      assert.deepEqual(offline[key], stored[key], key);
    }
  } finally {
    server.down = false;
    await context.setOffline(false);
  }
});

test('a second build served after the first is the one that runs after a reload, alone', { timeout: kDeadline }, async () => {
  const second = makeBuild('second', (folder) => {
    const page = path.join(folder, 'index.html');
    fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<title>', '<!-- the second build --><title>'));
  });
  assert.notEqual(second.digest, first.digest);
  server.root = second.folder;
  served = second;
  await open(second.digest); // the page finds the new build, keeps it, and starts again on it
  assert.match(await page.content(), /the second build/);
  const kept = await page.evaluate(async () => {
    const files = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        const digest = [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))];
        files[`${name} ${new URL(request.url).pathname.slice(1)}`] = digest.map((b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    return files;
  });
  const expected = {};
  for (const name of fs.readdirSync(second.folder).filter((n) => n !== 'sw.js')) {
    expected[`heft-${second.digest} ${name}`] = sha256(fs.readFileSync(path.join(second.folder, name)));
  }
  assert.deepEqual(kept, expected, 'the second build\'s files alone, each as served');
});

// What two runs that played the same frames agree on: the frame, the game's state, the profile but
// its exit time (written by the clock) and the counts; the music playing is the sound device's say.
function played(dump) {
  const { TimeExit, ...profile } = dump.profile;
  const { music, ...audio } = dump.game.audio;
  return { frame: dump.frame, game: { ...dump.game, audio }, profile, counts: dump.counts };
}

test('?record=1 lets a tester download the run\'s recording, and ?replay=FILE plays it to the same end', { timeout: kDeadline }, async () => {
  const { digest } = served;
  await open(digest, `${server.url}?record=1`);
  await waitFor('the hole game', (d) => d.game.state === 'SceneAttackHole' && d.game.hole, 60);
  for (let tries = 0; !(await dump()).game.hole.isStartGame; ++tries) {
    assert.ok(tries < 40, 'taps did not start the level');
    await page.touchscreen.tap(kThumb.x, kThumb.y);
    await sleep(500);
  }
  await sleep(3000);
  const downloaded = page.waitForEvent('download');
  await page.click('#save-run');
  const file = path.join(builds, 'download.heftrun');
  await (await downloaded).saveAs(file);
  const bytes = fs.readFileSync(file);
  assert.equal(bytes.subarray(0, 8).toString('latin1'), 'HEFTRUN\0');
  // The header's first field: the build's id, a length and its bytes.
  assert.equal(bytes.subarray(18, 18 + bytes[17]).toString(), digest);

  // The recording so far and the dump of the same moment, between two frames.
  const recorded = await page.evaluate(() => ({ bytes: Array.from(window.heftRecording()), dump: heftDump() }));
  fs.writeFileSync(path.join(server.root, 'run.heftrun'), Buffer.from(recorded.bytes));
  // The replay's verdict, then its final dump (the page's console has what the desktop prints).
  const verdict = page.waitForEvent('console', { predicate: (m) => /^replay: /.test(m.text()), timeout: 240_000 });
  const final = page.waitForEvent('console', { predicate: (m) => m.text().startsWith('{"'), timeout: 240_000 });
  await open(digest, `${server.url}?replay=run.heftrun`);
  assert.match((await verdict).text(), /^replay: \d+ frames played as recorded$/);
  assert.deepEqual(played(JSON.parse((await final).text())), played(recorded.dump));
});
