// The themes' pictures: one pack per theme (themeN.data with its loader themeN-data.js),
// fetched one after another in the background once the title shows; a theme the game asks
// for (its card was tapped) goes first, and a level named in the address ("?level=N") has
// its theme's pack fetched with the start. A pack that fails is fetched again a little
// later; "fen-packs" tells when all are in. The game asks through fenThemePacks.ready(theme).
(function () {
  "use strict";
  var RETRY_SECONDS = 5;
  var LEVELS_PER_THEME = window.fenStart.levelsPerTheme;
  var themes = Object.keys(window.fenStart.packs).length;
  var state = {}; // theme -> "queued" | "loading" | "ready"
  var queue = [];
  var loading = false;
  var started = false;

  // Hands the pack's bytes to the runtime and runs its loader, which puts the files in place.
  function install(theme, data) {
    var name = "theme" + theme;
    Module.fenAddPackage(name + ".data", data);
    return window.fenAddScript(name + "-data.js").then(function () { state[theme] = "ready"; });
  }

  function pump() {
    if (loading || !started)
      return;
    if (queue.length === 0) {
      if (Object.keys(state).every(function (theme) { return state[theme] === "ready"; }))
        window.dispatchEvent(new Event("fen-packs"));
      return;
    }
    var theme = queue.shift();
    state[theme] = "loading";
    loading = true;
    fetch("theme" + theme + ".data").then(function (response) {
      if (!response.ok)
        throw new Error("the server answered " + response.status);
      return response.arrayBuffer();
    }).then(function (data) {
      return install(theme, data);
    }).catch(function (e) {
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
    for (var theme = 1; theme <= themes; theme++)
      want(theme, false);
  });

  window.fenThemePacks = {
    // 1 when theme `theme`'s pictures are in the game's files; else 0, and it comes next.
    ready: function (theme) {
      if (theme < 1 || theme > themes || state[theme] === "ready")
        return 1;
      want(theme, true);
      return 0;
    },
    // The pack the start needs besides its own (the theme of the address's level), or null.
    forStart: function () {
      var level = parseInt(new URLSearchParams(location.search).get("level"), 10);
      if (!(level > 0))
        return null;
      var theme = Math.min(themes, Math.ceil(level / LEVELS_PER_THEME));
      state[theme] = "loading";
      return { name: "theme" + theme + ".data", install: function (data) { return install(theme, data); } };
    },
  };
})();
