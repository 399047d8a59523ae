// One save, many tabs: the tab that holds the Web Lock "fenmarrow-save" owns the progress.
// A tab that finds it held says the game is open in another tab and offers to play here;
// then the owner is asked to let go: it stops saving (its game says so and goes on in
// memory), lets its last write-back finish and releases the lock, and only then does the
// new tab load the save and start. Without Web Locks every tab owns its save, as before.
(function () {
  "use strict";
  var LOCK = "fenmarrow-save";
  var channel = "BroadcastChannel" in window ? new BroadcastChannel("fenmarrow-tabs") : null;
  var elsewhere = document.getElementById("elsewhere");
  var taken = document.getElementById("taken");
  var onOwner = null;
  var releaseLock = null;
  var gameStarted = false;

  window.addEventListener("fen-started", function () { gameStarted = true; });

  function own(release) {
    releaseLock = release;
    elsewhere.classList.remove("shown");
    if (onOwner) {
      var run = onOwner;
      onOwner = null;
      run();
    }
  }

  // Holds the lock until `release` is called.
  function request(options) {
    return navigator.locks.request(LOCK, options, function (lock) {
      if (!lock)
        return null;
      return new Promise(function (release) { own(release); });
    });
  }

  function askToPlayHere() {
    elsewhere.classList.add("shown");
  }

  function playHere() {
    elsewhere.classList.remove("shown");
    if (channel)
      channel.postMessage({ type: "take" });
    request({}).catch(function (e) { console.error("fenmarrow: cannot take the save over: " + e); });
  }

  // Another tab plays now: save nothing more, finish the write-back under way, let go.
  function letGo() {
    if (!releaseLock)
      return;
    var release = releaseLock;
    releaseLock = null;
    if (!gameStarted) {
      // Still loading: start again, which now waits behind the other tab.
      release();
      location.reload();
      return;
    }
    Module._fen_stop_saving(3);
    taken.classList.add("shown");
    (function waitForWriteBack() {
      if (Module.fenSaving)
        setTimeout(waitForWriteBack, 20);
      else
        release();
    })();
  }

  document.getElementById("play-here").addEventListener("click", playHere);
  // The game here went on in memory; a fresh start loads what the other tab saved.
  document.getElementById("take-back").addEventListener("click", function () { location.reload(); });
  if (channel)
    channel.onmessage = function (event) {
      if (event.data && event.data.type === "take")
        letGo();
    };

  window.fenTabs = {
    // Calls `start` once this tab owns the save (at once without Web Locks).
    whenOwner: function (start) {
      if (!navigator.locks) {
        start();
        return;
      }
      onOwner = start;
      // Settles at once when another tab holds the lock, else only when this tab lets go.
      request({ ifAvailable: true }).then(function () {
        if (onOwner && !releaseLock)
          askToPlayHere();
      }, function (e) {
        console.error("fenmarrow: no lock on the save (" + e + "); playing here");
        if (onOwner)
          own(function () {});
      });
    },
  };
})();
