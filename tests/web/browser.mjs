// What the browser test needs around the page: the built files served on localhost, and
// Debian's Chromium (headless, WebGL2 through SwiftShader) at a phone's viewport.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

export const kSourceDir = path.resolve(import.meta.dirname, '../..');
export const kWebDir = path.join(kSourceDir, 'build/web');

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

// The files of build/web/ with their gzip-compressed sizes (not their gzip twins, which are
// those sizes); throws when the build is missing.
export function builtFiles() {
  if (!fs.existsSync(path.join(kWebDir, 'heft.wasm'))) {
    throw new Error(`no browser build in ${kWebDir}: run scripts/web first`);
  }
  return fs.readdirSync(kWebDir).filter((name) => !name.endsWith('.gz')).map((name) => {
    const bytes = fs.readFileSync(path.join(kWebDir, name));
    return { name, bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  });
}

// Serves build/web/ on 127.0.0.1 at a free port; resolves to { url, close }.
export function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/\/$/, '/index.html');
    const file = path.join(kWebDir, path.normalize(name));
    if (!file.startsWith(kWebDir + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

// Chromium from HEFT_CHROMIUM or the PATH; throws with what to do when there is none.
export function findChromium() {
  const candidates = process.env.HEFT_CHROMIUM
    ? [process.env.HEFT_CHROMIUM]
    : (process.env.PATH ?? '').split(':').flatMap((dir) => ['chromium', 'chromium-browser'].map((n) => path.join(dir, n)));
  const found = candidates.find((file) => {
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return true;
    } catch {
      return false;
    }
  });
  if (!found) {
    throw new Error('no Chromium found (looked for chromium on the PATH, or HEFT_CHROMIUM): '
      + 'scripts/test installs Debian\'s chromium package');
  }
  return found;
}

// A headless Chromium with a phone's screen: 390x844 CSS pixels at a pixel ratio of 3, touch.
export async function launchPhone() {
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  return { browser, context };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Asks `dump` (the page's dump) again every 200 ms until `condition` holds of it, and returns
// that dump; fails naming `what`, with the last dump's game, after `seconds`.
export async function waitForDump(dump, what, condition, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await dump();
    if (condition(state)) return state;
    if (Date.now() > end) assert.fail(`${what} did not happen within ${seconds} s; last dump: ${JSON.stringify(state.game)}`);
    await sleep(200);
  }
}
