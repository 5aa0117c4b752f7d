// The page's service worker: it keeps the page's files, so that the page
// opens and computes without a network after one visit (a school's wifi that
// drops, an iPad on the way home). Each file comes from the network while
// there is one, and its copy is renewed then, so an update of the page
// reaches the next load; without a network the copy serves.
"use strict";

const CACHE = "borvikp";
const FILES = ["./", "index.html", "borvikp.css", "borvikp.js", "borvikp-core.js", "borvikp.svg",
               "borvikp-64.png", "manifest.json"];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(
        fetch(request).then((response) => {
            if (response.ok) {
                const copy = response.clone();
                caches.open(CACHE).then((cache) => cache.put(request, copy));
            }
            return response;
        }).catch(() => caches.match(request, { ignoreSearch: true })
            .then((kept) => kept || Promise.reject(new Error("offline and not kept")))));
});
