// The page's service worker: keeps one whole build of the game in the browser, so that after one
// visit the game loads and plays with the network off. scripts/tools/stamp_web.py writes the
// build's digest and its files' SHA-256 in here; a new build is a new worker (the browser
// compares this file on each visit, and page.js asks it to), which keeps its build beside the
// old one and waits; page.js lets it take over before its game starts, and it then drops the old
// build's cache.
//
// Never two builds' files in one page: a build's cache is filled only with files whose digests
// match its list (a server that changes builds during the install fails it, and the old build
// stays), a page is answered from the one cache its worker holds, and a new worker takes over no
// page whose game has started loading (page.js asks it to, on a page that has not).
'use strict';

const kBuild = '@HEFT_BUILD@';
const kFiles = @HEFT_FILES@; // path (from the page's folder) -> SHA-256, hex
const kCache = 'heft-' + kBuild;
const kCachePrefix = 'heft-';

const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
const fileUrl = (path) => new URL(path, self.registration.scope).href;

async function keepBuild() {
  const cache = await caches.open(kCache);
  try {
    for (const [path, digest] of Object.entries(kFiles)) {
      // Revalidated, not taken blindly from the HTTP cache; checked either way.
      const response = await fetch(fileUrl(path), { cache: 'no-cache' });
      if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
      const got = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
      if (got !== digest) throw new Error(`${path} is not a file of build ${kBuild}`);
      await cache.put(fileUrl(path), response);
    }
  } catch (error) {
    await caches.delete(kCache);
    throw error;
  }
}

self.addEventListener('install', (event) => event.waitUntil(keepBuild()));

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(kCachePrefix) && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page and its files from the build's cache (the page under any query: ?seed=3 and the
// rest are options); anything else, or a file the build does not have, from the network.
async function answer(request) {
  const cache = await caches.open(kCache);
  const url = new URL(request.url);
  const key = request.mode === 'navigate' ? fileUrl('index.html') : url.origin + url.pathname;
  return (await cache.match(key)) ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
