// Offline play: every file of the page is kept in the cache when fetched, and served from there
// when the network is not. Online the network wins, so a new build is taken up at once.
'use strict';

importScripts('program.js');

const CACHE = 'sudrovan-page';
// The program this browser runs (see program.js), kept for offline play.
const PROGRAM = self.sudrovanSimd ? 'sudrovan-simd' : 'sudrovan';
const PAGE = ['./', 'index.html', 'program.js', 'page.js', 'harness.js', `${PROGRAM}.js`,
              `${PROGRAM}.wasm`, 'sudrovan.data', 'manifest.webmanifest', 'icon.svg', 'icon-192.png',
              'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PAGE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Only the page's own files; the game's requests to other sites go their own way.
  if (request.method !== 'GET' || url.origin !== self.location.origin || url.search) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true })
        .then((hit) => hit || Response.error())));
});
