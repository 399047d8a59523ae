// The service worker: keeps every file of one version of the game in the cache named after
// that version and answers the page from it, so the game starts and plays with no network.
// A new version fills its own cache while the old one goes on serving; it takes over when
// the page asks at its next launch, and then drops every older cache.
"use strict";
var VERSION = "@OFFLINE_VERSION@";
var CACHE = "fenmarrow-" + VERSION;
var FILES = ["index.html"].concat(@OFFLINE_FILES@);

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Revalidated: the files the page has just fetched come from the browser's cache.
    return cache.addAll(FILES.map(function (name) { return new Request(name, { cache: "no-cache" }); }));
  }).then(function () {
    // The first version has no page to wait for.
    return self.registration.active ? null : self.skipWaiting();
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("fenmarrow-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("message", function (event) {
  if (event.data === "take-over")
    event.waitUntil(self.skipWaiting());
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
    return;
  var lookup = request.mode === "navigate" ? "index.html" : request;
  // caches.match, not caches.open: a request still running as a new version takes over must
  // not make the old cache again.
  event.respondWith(caches.match(lookup, { cacheName: CACHE, ignoreSearch: true }).then(function (hit) {
    return hit || fetch(request);
  }));
});
