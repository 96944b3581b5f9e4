// The page's half of the game's contract with its web page. Loaded before the wasm module.
//
//   window.vx      the page helper object: new tabs, the prepared tab, the armed address that the next
//                  gesture opens, sharing (share sheet, else clipboard) and the visibility reports.
//   window.vxPage  what the program calls by name (each call is a guarded script written by the
//                  program, with every value as a JSON literal): the helpers' set-up, page globals
//                  that call back into the program, the portal SDK's start, notices and rewarded
//                  video, the advertising network's loader and rewarded block, vibration, reload and
//                  leaving to the site's root.
//
// Page callbacks never run program code from inside a page event: a call is queued and the program
// takes the queue right after (window.vxPagePoll, set by the program). Only plain http and https
// addresses are ever opened or loaded; anything else (javascript:, data:, file:) is refused here too.
'use strict';

(function () {
  var LOG = '[VX Ads] ';

  function isWebAddress(url) {
    if (typeof url !== 'string' || url.length === 0 || url.length > 2048) return false;
    // Control characters and blanks never belong in an address we open.
    if (/[\u0000-\u0020\u007f]/.test(url)) return false;
    var parsed;
    try {
      parsed = new URL(url);
    } catch (e) {
      return false;
    }
    if (parsed.protocol !== 'http:' && parsed.protocol !== 'https:') return false;
    // The address must say so itself: no relative forms that the parser completed.
    return /^https?:\/\//i.test(url) && parsed.username === '' && parsed.password === '';
  }

  // --- calls back into the program --------------------------------------------------------------

  var queue = [];
  var pollScheduled = false;

  function schedulePoll() {
    if (pollScheduled) return;
    pollScheduled = true;
    setTimeout(function () {
      pollScheduled = false;
      if (typeof window.vxPagePoll === 'function') {
        try {
          window.vxPagePoll();
        } catch (e) {
          console.warn('[VX] page call failed', e);
        }
      }
    }, 0);
  }

  // Only values that survive JSON reach the program.
  function plain(value) {
    if (value === undefined || typeof value === 'function' || typeof value === 'symbol') return null;
    if (typeof value === 'object' && value !== null) {
      try {
        return JSON.parse(JSON.stringify(value));
      } catch (e) {
        return null;
      }
    }
    return value;
  }

  // The page function of program callback id: calling it queues the call for the program.
  function callback(id) {
    return function () {
      var args = [];
      for (var i = 0; i < arguments.length; i++) args.push(plain(arguments[i]));
      queue.push(JSON.stringify({ id: id, args: args }));
      schedulePoll();
    };
  }

  // --- the page helper object window.vx -----------------------------------------------------------

  function installHelpers() {
    var vx = window.vx = window.vx || {};
    if (vx.ready) return true;
    vx.ready = true;
    vx.armed = '';
    vx.pending = null;
    vx.onVis = null;

    vx.open = function (url) {
      if (!isWebAddress(url)) return false;
      try {
        return !!window.open(url, '_blank');
      } catch (e) {
        return false;
      }
    };

    vx.prepare = function () {
      try {
        if (vx.pending && !vx.pending.closed) return true;
        var w = window.open('', '_blank');
        if (!w) return false;
        try {
          w.document.title = 'VORNIX';
          var body = w.document.body;
          body.style.cssText = 'margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;' +
            'background:#101a3a;color:#d8dbe6;font:18px sans-serif;text-align:center';
          body.textContent = 'Открываем страницу...';
        } catch (e) {
          // the tab is still usable without its text
        }
        vx.pending = w;
        return true;
      } catch (e) {
        return false;
      }
    };

    vx.navigate = function (url) {
      var w = vx.pending;
      vx.pending = null;
      if (!isWebAddress(url)) {
        if (w && !w.closed) {
          try { w.close(); } catch (e) { /* already gone */ }
        }
        return false;
      }
      if (w && !w.closed) {
        try {
          w.location.href = url;
          return true;
        } catch (e) {
          // fall through to a new tab
        }
      }
      return vx.open(url);
    };

    vx.closePending = function () {
      var w = vx.pending;
      vx.pending = null;
      try {
        if (w && !w.closed) w.close();
      } catch (e) {
        // already gone
      }
    };

    vx.arm = function (url) {
      vx.armed = isWebAddress(url) ? url : '';
    };

    // The next gesture anywhere in the page opens the armed address: a new tab when the browser lets
    // it, else this page itself goes there.
    function openArmed() {
      var url = vx.armed;
      if (!url) return;
      vx.armed = '';
      if (!isWebAddress(url)) return;
      var w = null;
      try {
        w = window.open(url, '_blank');
      } catch (e) {
        w = null;
      }
      if (!w) window.location.href = url;
    }
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
      document.addEventListener(type, openArmed, true);
    });

    vx.share = function (text) {
      text = String(text);
      try {
        if (navigator.share) {
          navigator.share({ text: text }).catch(function () { /* the player closed the sheet */ });
          return 'shared';
        }
      } catch (e) {
        // try the clipboard
      }
      try {
        if (navigator.clipboard && navigator.clipboard.writeText) {
          navigator.clipboard.writeText(text).catch(function () { /* nothing more to try */ });
          return 'copied';
        }
      } catch (e) {
        // nothing more to try
      }
      return '';
    };

    function report() {
      if (!vx.onVis) return;
      try {
        vx.onVis(document.hidden ? 1 : 0);
      } catch (e) {
        // the program side is gone
      }
    }
    document.addEventListener('visibilitychange', report);
    window.addEventListener('pageshow', report);
    window.addEventListener('pagehide', function () {
      if (!vx.onVis) return;
      try {
        vx.onVis(1);
      } catch (e) {
        // the program side is gone
      }
    });
    return true;
  }

  // --- the portal SDK (the games-portal build) ----------------------------------------------------

  function vornix() {
    var v = window.vornix = window.vornix || {};
    if (typeof v.setGlobal !== 'function') {
      v.setGlobal = function (name, value) {
        window[name] = value;
        return typeof window[name];
      };
    }
    return v;
  }

  function sdk() {
    var v = window.vornix;
    return v && v.ysdk ? v.ysdk : null;
  }

  var page = {
    callback: callback,
    isWebAddress: isWebAddress,

    takeCall: function () {
      return queue.length ? queue.shift() : '';
    },

    installHelpers: installHelpers,

    setVisibilityCallback: function (id) {
      installHelpers();
      window.vx.onVis = callback(id);
      return true;
    },

    // Makes a page global that calls program callback id; its type afterwards ("function" when it took).
    setGlobal: function (name, id) {
      var fn = callback(id);
      try {
        vornix().setGlobal(name, fn);
      } catch (e) {
        // set it directly below
      }
      if (typeof window[name] !== 'function') window[name] = fn;
      return typeof window[name];
    },

    // Starts the portal SDK when the page offers it; false when there is none.
    initPortal: function () {
      if (typeof window.YaGames === 'undefined' || !window.YaGames || typeof window.YaGames.init !== 'function') {
        return false;
      }
      var v = vornix();
      v.ready = false;
      v.failed = false;
      try {
        Promise.resolve(window.YaGames.init()).then(function (s) {
          v.ysdk = s;
          var env = s && s.environment;
          v.lang = env && env.i18n ? String(env.i18n.lang || '') : '';
          v.ready = true;
        }, function () {
          v.failed = true;
        });
      } catch (e) {
        v.failed = true;
      }
      return true;
    },

    // "ready", "failed" or "" while the SDK is still starting.
    portalState: function () {
      var v = window.vornix;
      if (!v) return '';
      if (v.ready) return 'ready';
      if (v.failed) return 'failed';
      return '';
    },

    portalLang: function () {
      var v = window.vornix;
      return v && typeof v.lang === 'string' ? v.lang : '';
    },

    // "ready" (loading finished), "start" and "stop" (gameplay); skipped when the SDK lacks the API.
    portalNotice: function (kind) {
      var s = sdk();
      var f = s && s.features;
      if (!f) return false;
      if (kind === 'ready' && f.LoadingAPI && typeof f.LoadingAPI.ready === 'function') {
        f.LoadingAPI.ready();
        return true;
      }
      if ((kind === 'start' || kind === 'stop') && f.GameplayAPI && typeof f.GameplayAPI[kind] === 'function') {
        f.GameplayAPI[kind]();
        return true;
      }
      return false;
    },

    // The portal's rewarded video; every event goes to vornixOnAdEvent(event, detail, show).
    showPortalRewarded: function (show) {
      function report(event, detail) {
        var d = detail === undefined || detail === null ? '' : String(detail);
        console.log(LOG + event + (d ? ' ' + d : ''));
        if (typeof window.vornixOnAdEvent === 'function') {
          try {
            window.vornixOnAdEvent(event, d, show);
          } catch (e) {
            console.log(LOG + 'bridge failed', e);
          }
        }
      }
      try {
        var s = sdk();
        if (!s || !s.adv || typeof s.adv.showRewardedVideo !== 'function') {
          report('error', 'no_sdk');
          return false;
        }
        report('request');
        s.adv.showRewardedVideo({
          callbacks: {
            onOpen: function () { report('open'); },
            onRewarded: function () { report('rewarded'); },
            onClose: function (wasShown) { report('close', wasShown ? 'shown' : 'not_shown'); },
            onError: function (err) {
              report('error', (err && (err.message || err.code)) || 'unknown');
            },
          },
        });
        return true;
      } catch (e) {
        report('error', 'exception ' + (e && e.message ? e.message : String(e)));
        return false;
      }
    },

    // --- the advertising network's rewarded block (the site's own page) ---------------------------

    injectAdLoader: function (url) {
      if (window.__vxRsyaLoader) return true;
      if (!isWebAddress(url) || !/^https:/i.test(url)) return false;
      window.__vxRsyaLoader = true;
      window.yaContextCb = window.yaContextCb || [];
      var script = document.createElement('script');
      script.async = true;
      script.src = url;
      (document.head || document.documentElement).appendChild(script);
      return true;
    },

    siteAdsReady: function () {
      return !!(window.Ya && window.Ya.Context && window.Ya.Context.AdvManager);
    },

    // Renders the rewarded block; its one outcome goes to vornixOnRewarded(rewarded).
    showSiteRewarded: function (touchId, desktopId) {
      var done = false;
      var closeTimer = null;
      function finish(ok) {
        if (done) return;
        done = true;
        if (closeTimer !== null) clearTimeout(closeTimer);
        try {
          if (typeof window.vornixOnRewarded === 'function') window.vornixOnRewarded(!!ok);
        } catch (e) {
          // the program side is gone
        }
      }
      try {
        window.yaContextCb = window.yaContextCb || [];
        window.yaContextCb.push(function () {
          try {
            var manager = window.Ya.Context.AdvManager;
            var platform = manager.getPlatform() === 'desktop' ? 'desktop' : 'touch';
            var ids = { touch: String(touchId || ''), desktop: String(desktopId || '') };
            if (!ids[platform]) platform = platform === 'desktop' ? 'touch' : 'desktop';
            manager.render({
              blockId: ids[platform],
              type: 'rewarded',
              platform: platform,
              onRewarded: function (isRewarded) { finish(!!isRewarded); },
              onError: function (err) {
                if (err && err.type === 'warning') return;
                finish(false);
              },
              // A reward reported just after the close still wins.
              onClose: function () {
                closeTimer = setTimeout(function () { finish(false); }, 1500);
              },
            });
          } catch (e) {
            finish(false);
          }
        });
        return true;
      } catch (e) {
        finish(false);
        return false;
      }
    },

    // --- the device and the page itself ------------------------------------------------------------

    vibrate: function (ms) {
      try {
        if (navigator.vibrate) return navigator.vibrate(Math.max(0, Math.min(1000, Number(ms) || 0)));
      } catch (e) {
        // no vibration here
      }
      return false;
    },

    reload: function () {
      window.location.reload();
      return true;
    },

    goToSite: function () {
      window.location.href = '/';
      return true;
    },
  };

  window.vxPage = page;
  installHelpers();
})();
