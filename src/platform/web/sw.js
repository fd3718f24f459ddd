// The page's service worker: keeps the page, the program and everything the
// page loads in the browser's cache, so Tavelin opens and works without a
// network after one visit. The web build fills in the list of files and the
// cache's name, which it makes from their contents: a new build is a new
// cache, fetched whole before it replaces the old one, so the page and the
// program in use always come from the same build.
"use strict";
const CACHE = "tavelin-@CACHE_VERSION@";
const FILES = @CACHED_FILES@;

self.addEventListener("install", event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith("tavelin-") && name !== CACHE)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// What the cache holds comes from it; anything else from the network.
self.addEventListener("fetch", event => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(event.request, { ignoreSearch: true }))
    .then(kept => kept || fetch(event.request)));
});
