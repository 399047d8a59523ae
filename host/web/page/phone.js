// The page as a phone game: a touch screen may turn (portrait shows the "turn your device"
// picture, see the page's style), its first touch asks for the full screen and a landscape
// lock where the browser allows them, the system's back gesture or button is the game's
// back key, and the screen stays awake while a level is played (Wake Lock) and may sleep
// in the menus.
(function () {
  "use strict";
  var WAKE_CHECK_MS = 1000;
  var root = document.documentElement;
  var canTurn = window.matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
  root.classList.add(canTurn ? "can-turn" : "cannot-turn");

  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock)
      screen.orientation.lock("landscape").catch(function () {});
  }

  function firstTouch() {
    window.removeEventListener("touchend", firstTouch, true);
    if (!document.fullscreenElement && root.requestFullscreen)
      root.requestFullscreen({ navigationUI: "hide" }).then(lockLandscape, function () {});
    else
      lockLandscape();
  }
  // Browsers grant the full screen to a gesture that ends: the touch's end, not its start.
  window.addEventListener("touchend", firstTouch, true);

  // One history entry of our own stands before the page: going back pops it, which is the
  // back key, and it is laid again for the next time.
  function guardBack() { history.pushState({ fenmarrow: "back" }, ""); }
  window.addEventListener("popstate", function () {
    if (Module._fen_back_key)
      Module._fen_back_key();
    guardBack();
  });

  var wakeLock = null;
  var asking = false;
  function keepAwake() {
    var wanted = document.visibilityState === "visible" && Module._fen_in_level() === 1;
    if (wanted && !wakeLock && !asking && navigator.wakeLock) {
      asking = true;
      navigator.wakeLock.request("screen").then(function (lock) {
        asking = false;
        wakeLock = lock;
        lock.addEventListener("release", function () { if (wakeLock === lock) wakeLock = null; });
      }, function () { asking = false; });
    } else if (!wanted && wakeLock) {
      var lock = wakeLock;
      wakeLock = null;
      lock.release().catch(function () {});
    }
  }

  window.addEventListener("fen-started", function () {
    guardBack();
    setInterval(keepAwake, WAKE_CHECK_MS);
    document.addEventListener("visibilitychange", keepAwake);
  });

  // For the page's test: whether the screen is held awake now.
  window.fenAwake = function () { return wakeLock !== null; };
})();
