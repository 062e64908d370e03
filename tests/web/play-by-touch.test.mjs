// The browser build on a phone-sized headless Chromium: it loads within the transfer budget,
// the first level is cleared by touch alone (press, drag and release on the canvas, steered
// by the strongman's position in the page's dump), the profile survives a reload, the canvas
// follows the phone when it turns (on its side, the page asks for it upright), and a bad
// option is shown on the page.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { builtFiles, kSourceDir, launchPhone, serve, sleep, waitForDump } from './browser.mjs';

const kTransferBudget = 4 * 1024 * 1024; // bytes, gzip-compressed
const kScreenshot = process.env.HEFT_WEB_SCREENSHOT ?? path.join(kSourceDir, 'build/web-test/phone.png');
const kThumb = { x: 195, y: 658 };  // CSS pixels: where a thumb rests, below the strongman
const kStickReach = 60;             // CSS pixels from where the finger went down: a full push
const kReached = 1.0;               // metres: close enough to a waypoint to head for the next
const kSteerPeriod = 100;           // ms between finger moves

let server;
let browser;
let page;
let touch; // the DevTools protocol session that sends the touches

const kDumpDeadline = 30_000; // ms: a page that does not answer its dump in this time has hung
const kTestDeadline = 300_000; // ms: a test still running after this fails instead of hanging CI

// The page's dump; a page too busy to answer within the deadline fails the test.
async function dump() {
  let timer;
  const deadline = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`the page did not answer its dump within ${kDumpDeadline} ms`)), kDumpDeadline);
  });
  try {
    return await Promise.race([page.evaluate(() => window.heftDump()), deadline]);
  } finally {
    clearTimeout(timer);
  }
}
const canvasPixels = () => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  return [canvas.width, canvas.height];
});
// The page's prompt to turn the phone, when it shows.
const turnPrompt = () => page.evaluate(() => {
  const prompt = document.getElementById('turn');
  return getComputedStyle(prompt).display === 'none' ? null : prompt.textContent.trim();
});

const waitFor = (what, condition, seconds) => waitForDump(dump, what, condition, seconds);

const finger = (type, at) => touch.send('Input.dispatchTouchEvent', {
  type, touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: 1 }],
});

async function openGame() {
  await page.goto(server.url);
  await page.waitForFunction(() => window.heftFirstFrame, null, { timeout: 60_000 });
  return page.evaluate(() => window.heftFirstFrame);
}

// The first level's weights in the order the map lays them out: a walk that passes them all.
function firstLevelWalk() {
  const data = path.join(kSourceDir, 'content/data');
  const levels = JSON.parse(fs.readFileSync(path.join(data, 'levels.json'), 'utf8'));
  const map = JSON.parse(fs.readFileSync(path.join(data, levels.listLevel[0].objLevel), 'utf8'));
  return map.weights.map((w) => ({ x: w.x, z: w.z }));
}

before(async () => {
  server = await serve();
  ({ browser } = await launchPhone().then(async (phone) => {
    page = await phone.context.newPage();
    touch = await phone.context.newCDPSession(page);
    return phone;
  }));
  page.on('console', (message) => { if (message.type() === 'error') console.log(`page: ${message.text()}`); });
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
}, { timeout: kTestDeadline });

after(async () => {
  await browser?.close();
  await server?.close();
});

test('the whole transfer stays within 4 MB gzip-compressed', () => {
  const files = builtFiles();
  const total = files.reduce((sum, f) => sum + f.gzip, 0);
  console.log(`transfer: ${(total / 1048576).toFixed(2)} MB gzip (${files.map((f) => `${f.name} ${f.gzip}`).join(', ')})`);
  assert.ok(total <= kTransferBudget, `${total} bytes`);
});

test('the first level is cleared by touch alone, and the profile survives a reload', { timeout: kTestDeadline }, async () => {
  const firstFrame = await openGame();
  console.log(`first frame drawn ${firstFrame.toFixed(0)} ms after the navigation`);
  assert.deepEqual(await canvasPixels(), [1170, 2532]);
  // The loading bar filled as heft.data came in, and went with the first frame.
  const loading = await page.evaluate(() => [
    document.getElementById('fill').style.width, getComputedStyle(document.getElementById('loading')).display,
  ]);
  assert.deepEqual(loading, ['100%', 'none']);
  const start = await waitFor('the hole game', (d) => d.game.state === 'SceneAttackHole' && d.game.hole, 30);

  assert.equal(start.audio.backend, 'openal'); // emscripten's OpenAL on Web Audio

  // The first tap starts the level; taps during the loading screen are ignored, so tap again.
  const opened = Date.now();
  for (let tries = 0; !(await dump()).game.hole.isStartGame; ++tries) {
    assert.ok(tries < 30, 'taps did not start the level');
    await finger('touchStart', kThumb);
    await finger('touchEnd', kThumb);
    await sleep(500);
  }

  // Hold the stick and steer along the weights: the finger goes where the strongman should
  // walk (right on the screen is +x, up is +z).
  const walk = firstLevelWalk();
  const playing = Date.now();
  const started = await dump();
  await finger('touchStart', kThumb);
  let next = 0;
  let shot = false;
  const end = Date.now() + 120_000;
  for (let d = await dump(); d.game.hole.weightsLeft > 0; d = await dump()) {
    assert.ok(Date.now() < end, `the level was not cleared in time: ${JSON.stringify(d.game.hole)}`);
    const [x, , z] = d.game.hole.player;
    while (Math.hypot(walk[next].x - x, walk[next].z - z) < kReached) next = (next + 1) % walk.length;
    const dx = walk[next].x - x, dz = walk[next].z - z, length = Math.hypot(dx, dz);
    await finger('touchMove', { x: kThumb.x + (kStickReach * dx) / length, y: kThumb.y - (kStickReach * dz) / length });
    if (!shot && d.game.hole.weightsLeft <= 12) {
      fs.mkdirSync(path.dirname(kScreenshot), { recursive: true });
      await page.screenshot({ path: kScreenshot });
      shot = true;
    }
    await sleep(kSteerPeriod);
  }
  await finger('touchEnd', kThumb);
  const cleared = await dump();
  // Where the time goes: the page's frames are slow under SwiftShader, and the loading bar's
  // hundred steps take a frame each at least.
  console.log(`play started ${((playing - opened) / 1000).toFixed(1)} s after the hole game loaded; the level `
    + `was cleared in ${(cleared.gameTime - started.gameTime).toFixed(1)} s of game time, `
    + `${cleared.frame - started.frame} frames, ${((Date.now() - playing) / 1000).toFixed(1)} s`);
  assert.equal(cleared.game.hole.weightsLeft, 0);
  assert.ok(cleared.game.hole.ExpCurrent > start.game.hole.ExpCurrent);
  assert.ok(shot, 'no screenshot was taken during play');

  // The profile is synced to IndexedDB after each save; a reload reads it back and counts
  // one more game started.
  const before = cleared.profile;
  await sleep(1000);
  await openGame();
  const reloaded = await waitFor('the profile', (d) => d.profile.CountPlayGame !== undefined, 30);
  assert.equal(reloaded.profile.CountPlayGame, before.CountPlayGame + 1);
  for (const key of Object.keys(before).filter((k) => k !== 'CountPlayGame' && k !== 'TimeExit')) {
    assert.deepEqual(reloaded.profile[key], before[key], key);
  }
});

test('the canvas keeps the pixel ratio and a portrait shape when the phone turns', { timeout: kTestDeadline }, async () => {
  // Pinned at a level that draws at the device's own pixel ratio: a slow frame clock would
  // otherwise step down to the one that draws two pixels a point (next test).
  await page.goto(`${server.url}?quality=scale50`);
  await page.waitForFunction(() => window.heftFirstFrame, null, { timeout: 60_000 });
  await page.setViewportSize({ width: 844, height: 390 });
  // Landscape: a centred portrait column the window's height tall (9:16), 3 pixels a point.
  await page.waitForFunction(() => document.getElementById('canvas').height === 1170, null, { timeout: 10_000 });
  const [width, height] = await canvasPixels();
  assert.ok(Math.abs(width - (1170 * 9) / 16) <= 1, `${width}x${height}`);
  const frame = (await dump()).frame;
  await waitFor('a frame at the new size', (d) => d.frame > frame + 2, 10);
  // On its side a phone's column is too narrow to read (its smallest text under 12 CSS px):
  // the page asks for the phone upright over it.
  assert.equal(await turnPrompt(), 'Turn your phone upright to play');
  // A landscape window high enough for a readable column shows the game.
  await page.setViewportSize({ width: 1280, height: 800 });
  assert.equal(await turnPrompt(), null);
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForFunction(() => document.getElementById('canvas').height === 2532, null, { timeout: 10_000 });
  assert.deepEqual(await canvasPixels(), [1170, 2532]);
  assert.equal(await turnPrompt(), null);
});

test('at the lowest render quality the canvas draws two pixels a point, and a drag steers as before', { timeout: kTestDeadline }, async () => {
  await page.goto(`${server.url}?quality=ratio2`);
  await page.waitForFunction(() => document.getElementById('canvas').height === 1688, null, { timeout: 60_000 });
  assert.deepEqual(await canvasPixels(), [780, 1688]);
  await waitFor('the hole game', (d) => d.game.state === 'SceneAttackHole' && d.game.hole, 60);
  for (let tries = 0; !(await dump()).game.hole.isStartGame; ++tries) {
    assert.ok(tries < 30, 'taps did not start the level');
    await finger('touchStart', kThumb);
    await finger('touchEnd', kThumb);
    await sleep(500);
  }
  const [x] = (await dump()).game.hole.player;
  await finger('touchStart', kThumb);
  await finger('touchMove', { x: kThumb.x + kStickReach, y: kThumb.y });
  const moved = await waitFor('a walk to the right', (d) => d.game.hole.player[0] > x + 1, 30);
  await finger('touchEnd', { x: kThumb.x + kStickReach, y: kThumb.y });
  assert.equal(moved.render.quality.level, 'ratio2');
});

test('a bad option in the address stops the game with the reason on the page', { timeout: kTestDeadline }, async () => {
  await page.goto(`${server.url}?seed=many`);
  const status = page.locator('#status');
  await status.filter({ hasText: 'Heft stopped' }).waitFor({ timeout: 30_000 });
  assert.match(await status.textContent(), /^Heft stopped: .*--seed/);
});
