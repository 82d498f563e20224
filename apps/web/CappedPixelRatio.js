// The device pixels the game draws to a CSS pixel: the phone's own, but never more than two. A
// 3x phone's full resolution is more than twice the pixels to fill every frame, for text and
// shapes the browser's scaling keeps sharp at arm's length. SDL asks this as it sizes the canvas.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Math.min(window.devicePixelRatio || 1.0, 2.0);
  },
});
