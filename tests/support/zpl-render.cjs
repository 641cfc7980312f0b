// Renders a ZPL stream with zpl-renderer-js, an independent ZPL renderer: one PNG a format.
// node zpl-render.cjs INPUT.zpl WIDTH_MM HEIGHT_MM DOTS_PER_MM OUTPUT_STEM
const { ready } = require("zpl-renderer-js");
const fs = require("node:fs");

(async () => {
  const [, , input, widthMm, heightMm, dpmm, stem] = process.argv;
  const { api } = await ready;
  const zpl = fs.readFileSync(input, "latin1");
  const labels = await api.zplToBase64MultipleAsync(zpl, Number(widthMm), Number(heightMm), Number(dpmm));
  labels.forEach((png, i) => fs.writeFileSync(`${stem}-${i}.png`, Buffer.from(png, "base64")));
  console.log(labels.length);
})().catch((e) => {
  console.error(String(e));
  process.exit(1);
});
