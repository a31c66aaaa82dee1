// Keeps this build's files for offline play. The packer writes the build's version and its
// files; a new build is a new cache, and the old one is dropped once the new one is ready.
const VERSION = '/*VERSION*/';
const FILES = [/*FILES*/];
const CACHE = 'spirehold-' + VERSION;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('spirehold-') && k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the address's options do not matter), the rest from the
// network; a page file the cache lacks is fetched and kept.
self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const path = url.pathname.endsWith('/') ? url.pathname + 'index.html' : url.pathname;
  const file = path.slice(path.lastIndexOf('/') + 1);
  if (!FILES.some(f => f.endsWith(file))) return;
  event.respondWith(caches.open(CACHE).then(cache =>
    cache.match(path, { ignoreSearch: true }).then(hit => hit || fetch(request).then(response => {
      if (response.ok) cache.put(path, response.clone());
      return response;
    }))));
});
