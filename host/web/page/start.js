// The start of the page: the loading screen fetches the game's script, its WebAssembly and
// the start pack at once (and the theme pack of a level named in the address), with one bar
// over all their bytes, then runs the game once this
// tab owns the save; whatever fails is said in words, with a way to try again. Once the
// title shows it tells of a browser that draws without the graphics card, and once the
// theme packs are in it registers the service worker (offline play).
(function () {
  "use strict";
  var start = window.fenStart;
  var loading = document.getElementById("loading");
  var fill = document.getElementById("fill");
  var status = document.getElementById("status");
  var retry = document.getElementById("retry");
  var canvas = document.getElementById("canvas");
  var failed = false;

  function fail(text) {
    failed = true;
    loading.style.display = "flex";
    loading.className = "failed";
    status.textContent = text;
    retry.hidden = false;
  }
  retry.addEventListener("click", function () { location.reload(); });

  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  canvas.addEventListener("webglcontextlost", function (e) { e.preventDefault(); });

  var packages = {};
  window.Module = {
    canvas: canvas,
    // Beside the page, whatever the script's own address.
    locateFile: function (name) { return name; },
    // The packs are fetched by the page (their progress counts) and handed over here.
    getPreloadedPackage: function (name) {
      var data = packages[name];
      delete packages[name];
      return data || null;
    },
    fenAddPackage: function (name, data) { packages[name] = data; },
    onGameStarted: function () {
      loading.style.display = "none";
      canvas.focus();
      window.dispatchEvent(new Event("fen-started"));
      waitForTitle();
    },
    onGameFailed: function (why) { fail("fenmarrow cannot start here: " + why + "."); },
    onAbort: function (what) { fail("fenmarrow stopped: " + what + ". Reload the page to play on."); },
    printErr: function (text) { console.error(text); },
    print: function (text) { console.log(text); },
  };
  window.addEventListener("error", function (e) {
    if (!failed)
      fail("fenmarrow could not start: " + e.message);
  });

  // Resolves to the file's bytes; `counted(n)` hears of each piece as it arrives.
  function download(name, counted) {
    return fetch(name).then(function (response) {
      if (!response.ok)
        throw new Error("the server answered " + response.status + " for " + name);
      if (!response.body || !response.body.getReader)
        return response.arrayBuffer().then(function (data) { counted(data.byteLength); return data; });
      var reader = response.body.getReader();
      var pieces = [];
      var length = 0;
      function next() {
        return reader.read().then(function (piece) {
          if (piece.done) {
            var whole = new Uint8Array(length);
            var at = 0;
            pieces.forEach(function (p) { whole.set(p, at); at += p.length; });
            return whole.buffer;
          }
          pieces.push(piece.value);
          length += piece.value.length;
          counted(piece.value.length);
          return next();
        });
      }
      return next();
    }, function () {
      throw new Error("no connection to the server (" + name + ")");
    });
  }

  function addScript(source, text) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement("script");
      if (text === undefined) {
        script.src = source;
        script.onload = resolve;
        script.onerror = function () { reject(new Error("no connection to the server (" + source + ")")); };
      } else {
        script.textContent = text;
      }
      document.body.appendChild(script);
      if (text !== undefined)
        resolve();
    });
  }
  window.fenAddScript = addScript;

  function boot() {
    if (typeof WebAssembly !== "object") {
      fail("This browser cannot run fenmarrow: it has no WebAssembly. A current Chrome, Firefox, Safari or Edge can.");
      return;
    }
    var total = 0, received = 0;
    Object.keys(start.files).forEach(function (name) { total += start.files[name]; });
    var levelPack = window.fenThemePacks.forStart();
    if (levelPack)
      total += start.packs[levelPack.name];
    function counted(bytes) {
      received += bytes;
      var percent = Math.min(100, Math.floor(100 * received / total));
      fill.style.width = percent + "%";
      status.textContent = "Loading… " + percent + "%";
    }
    var files = Promise.all([download("fenmarrow.js", counted), download("fenmarrow.wasm", counted),
                             download("fenmarrow.data", counted),
                             levelPack ? download(levelPack.name, counted) : null]);
    var owner = new Promise(function (resolve) { window.fenTabs.whenOwner(resolve); });
    Promise.all([files, owner]).then(function (all) {
      var script = all[0][0], wasm = all[0][1], data = all[0][2], levelData = all[0][3];
      status.textContent = "Starting…";
      Module.wasmBinary = wasm;
      packages["fenmarrow.data"] = data;
      return addScript("fenmarrow-data.js").then(function () {
        return levelPack ? levelPack.install(levelData) : null;
      }).then(function () {
        return addScript(null, new TextDecoder().decode(script));
      });
    }).catch(function (e) {
      fail("fenmarrow could not be downloaded: " + e.message + ". Check the connection, then try again.");
    });
  }

  function noteSlowDrawing() {
    var probe = document.createElement("canvas");
    if (probe.getContext("webgl") || probe.getContext("experimental-webgl"))
      return;
    var slow = document.getElementById("slow");
    slow.classList.add("shown");
    setTimeout(function () { slow.classList.remove("shown"); }, 12000);
  }

  // "fen-title" once the game's loading screen has gone: what is fetched after that does
  // not hold the title back.
  function waitForTitle() {
    if (Module._fen_past_loading())
      window.dispatchEvent(new Event("fen-title"));
    else
      setTimeout(waitForTitle, 100);
  }

  window.addEventListener("fen-title", noteSlowDrawing);
  // The worker's install then finds every file in the browser's cache and fetches nothing twice.
  window.addEventListener("fen-packs", function () {
    if ("serviceWorker" in navigator)
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("fenmarrow: no offline play (" + e + ")");
      });
  });

  // A new version waiting since the last visit takes over before anything is fetched, so a
  // launch never mixes the files of two versions.
  function takeNewVersion() {
    if (!("serviceWorker" in navigator))
      return Promise.resolve();
    return navigator.serviceWorker.getRegistration().then(function (registration) {
      if (!registration || !registration.waiting)
        return;
      // Asked again until it answers: a worker that was asleep may miss the first message.
      return new Promise(function (resolve) {
        var ask = function () {
          if (registration.waiting)
            registration.waiting.postMessage("take-over");
        };
        var asking = setInterval(ask, 250);
        var done = function () {
          clearInterval(asking);
          resolve();
        };
        navigator.serviceWorker.addEventListener("controllerchange", done);
        setTimeout(done, 3000);
        ask();
      });
    }).catch(function () {});
  }

  takeNewVersion().then(boot);
})();
