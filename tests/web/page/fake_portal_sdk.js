// A stand-in for the games portal's SDK, written from the calls the game makes: YaGames.init(), the
// SDK's language, the loading and gameplay notices and the rewarded video. Each video plays the next
// script of fakePortal.videos: "reward" (opened, rewarded, closed), "dismiss" (opened, closed before
// the reward), "not_shown" (closed without showing) or "silent" (no answer at all).
'use strict';

window.fakePortal = { inits: 0, notices: [], videos: [], lang: 'tr' };

window.YaGames = {
  init: function () {
    fakePortal.inits += 1;
    var sdk = {
      environment: { i18n: { lang: fakePortal.lang } },
      features: {
        LoadingAPI: { ready: function () { fakePortal.notices.push('ready'); } },
        GameplayAPI: {
          start: function () { fakePortal.notices.push('start'); },
          stop: function () { fakePortal.notices.push('stop'); },
        },
      },
      adv: {
        showRewardedVideo: function (options) {
          var cb = options.callbacks;
          var script = fakePortal.videos.shift() || 'silent';
          var steps = {
            reward: function () { cb.onOpen(); cb.onRewarded(); cb.onClose(true); },
            dismiss: function () { cb.onOpen(); cb.onClose(true); },
            not_shown: function () { cb.onClose(false); },
            silent: function () {},
          };
          setTimeout(steps[script] || steps.silent, 10);
        },
      },
    };
    return new Promise(function (resolve) { setTimeout(function () { resolve(sdk); }, 50); });
  },
};
