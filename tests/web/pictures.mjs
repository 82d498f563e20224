// Reads a screenshot (PNG) so a test can say what it shows: how many colours, and whether the
// drawing reaches the top and bottom rows rather than leaving flat bars there.
import { inflateSync } from 'node:zlib';

function decodePng(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let colourType = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced screenshots are read');
      colourType = body[9];
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[colourType];
  if (!channels) throw new Error(`PNG colour type ${colourType} is not read`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  const previous = Buffer.alloc(stride);
  const row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      row[i] = value & 0xff;
    }
    for (let x = 0; x < width; ++x) row.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
    row.copy(previous);
  }
  return { width, height, pixels };
}

// How many colours the picture has, and the mean colours of its top and bottom few rows.
export function inspect(png) {
  const { width, height, pixels } = decodePng(png);
  const colour = (x, y) => pixels.readUIntBE((y * width + x) * 3, 3);
  const colours = new Set();
  for (let y = 0; y < height; y += 4) for (let x = 0; x < width; x += 4) colours.add(colour(x, y));
  const mean = (from, to) => {
    const sum = [0, 0, 0];
    for (let y = from; y < to; ++y) {
      for (let x = 0; x < width; ++x) for (let c = 0; c < 3; ++c) sum[c] += pixels[(y * width + x) * 3 + c];
    }
    return sum.map((total) => total / ((to - from) * width));
  };
  return { width, height, distinctColours: colours.size, top: mean(0, 6), bottom: mean(height - 6, height) };
}

// Distance between a mean colour and a colour given as 0xRRGGBB.
export function distance(rgb, hex) {
  const other = [(hex >> 16) & 0xff, (hex >> 8) & 0xff, hex & 0xff];
  return Math.hypot(...rgb.map((value, i) => value - other[i]));
}
