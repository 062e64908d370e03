// The browser build's frame rate at a phone's screen (390x844 CSS pixels, pixel ratio 3, in
// headless Chromium with SwiftShader): the bot plays a level's hole game, then its duel, each
// in a fresh page; animation frames are counted over kMeasureSeconds once kSettleSeconds of the
// game's scene have passed (the render quality steps down in those). Prints one JSON line.
//
//   scripts/web && node bench/web/frame-rate.mjs      (tests/web's packages: npm ci there first)

import { launchPhone, serve } from '../../tests/web/browser.mjs';

const kSettleSeconds = 12;
const kMeasureSeconds = 10;
const kTargetFps = 24;

async function measure(context, url, scene) {
  const page = await context.newPage();
  await page.goto(url);
  // Until the game's scene has been the active one for kSettleSeconds.
  const start = Date.now();
  let since = null;
  while (Date.now() - start < 180000) {
    const dump = await page.evaluate(() => {
      try {
        return window.heftDump();
      } catch {
        return null; // not started yet
      }
    });
    if (dump && dump.activeScene === scene) {
      since ??= Date.now();
      if (Date.now() - since > kSettleSeconds * 1000) break;
    }
    await page.waitForTimeout(500);
  }
  const frames = await page.evaluate((seconds) => new Promise((done) => {
    let count = 0;
    const end = performance.now() + seconds * 1000;
    const tick = (now) => {
      count += 1;
      if (now < end) requestAnimationFrame(tick); else done(count);
    };
    requestAnimationFrame(tick);
  }), kMeasureSeconds);
  const dump = await page.evaluate(() => window.heftDump());
  await page.close();
  return { fps: frames / kMeasureSeconds, quality: dump.render.quality.level };
}

const server = await serve();
const { browser, context } = await launchPhone();
try {
  const hole = await measure(context, `${server.url}?autoplay&test-level=5`, 1);
  const duel = await measure(context, `${server.url}?autoplay&test-level=5&duel-power=60`, 2);
  const kept = hole.fps >= kTargetFps && duel.fps >= kTargetFps;
  console.log(JSON.stringify({ bench: 'web-frame-rate', screen: '390x844@3', hole, duel, targetFps: kTargetFps,
    verdict: kept ? 'kept' : 'NOT kept' }));
} finally {
  await browser.close();
  await server.close();
}
