// The later themes' pictures: one pack per theme from the second on (themeN.data with its
// loader themeN-data.js), fetched one after another in the background once the title
// shows; a theme the game asks for (its card was tapped) goes first. A pack that fails is
// fetched again a little later. The game asks through fenThemePacks.ready(theme).
(function () {
  "use strict";
  var FIRST_PACK = 2;
  var RETRY_SECONDS = 5;
  var last = window.fenStart.themes;
  var state = {}; // theme -> "queued" | "loading" | "ready"
  var queue = [];
  var loading = false;
  var started = false;

  function pump() {
    if (loading || !started || queue.length === 0)
      return;
    var theme = queue.shift();
    var name = "theme" + theme;
    state[theme] = "loading";
    loading = true;
    fetch(name + ".data").then(function (response) {
      if (!response.ok)
        throw new Error("the server answered " + response.status);
      return response.arrayBuffer();
    }).then(function (data) {
      Module.fenAddPackage(name + ".data", data);
      return window.fenAddScript(name + "-data.js");
    }).then(function () {
      state[theme] = "ready";
    }, function (e) {
      console.warn("fenmarrow: theme " + theme + "'s pictures did not arrive (" + e.message + "); trying again");
      state[theme] = "queued";
      setTimeout(function () { queue.push(theme); pump(); }, RETRY_SECONDS * 1000);
    }).then(function () {
      loading = false;
      pump();
    });
  }

  function want(theme, first) {
    if (state[theme] === "loading" || state[theme] === "ready")
      return;
    var at = queue.indexOf(theme);
    if (at >= 0)
      queue.splice(at, 1);
    if (first)
      queue.unshift(theme);
    else
      queue.push(theme);
    state[theme] = "queued";
    pump();
  }

  window.addEventListener("fen-title", function () {
    started = true;
    for (var theme = FIRST_PACK; theme <= last; theme++)
      want(theme, false);
  });

  window.fenThemePacks = {
    // 1 when theme `theme`'s pictures are in the game's files; else 0, and it comes next.
    ready: function (theme) {
      if (theme < FIRST_PACK || theme > last || state[theme] === "ready")
        return 1;
      want(theme, true);
      return 0;
    },
  };
})();
