// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a Zorvalit animation exported as a page, in 3D through WebGL: the
// figures drawn as the editor's preview draws them (limbs as lines of its
// width, the head as its sphere, on white), looping at the animation's
// timing. Drag (or touch) turns the camera, the wheel (or a pinch) zooms,
// Space or a click pauses. "#t=SECONDS" shows that moment and holds it.
// The data's layout is described in docs/page-export.md.
(function () {
  "use strict";

  const data = JSON.parse(document.getElementById("zorvalit-animation").textContent);
  const canvas = document.getElementById("zorvalit-figure");
  const gl = canvas.getContext("webgl", { antialias: true, alpha: false });
  if (!gl) {
    const note = document.createElement("p");
    note.textContent = "This page shows the animation through WebGL, which this browser does not offer.";
    canvas.replaceWith(note);
    return;
  }

  // Degrees a dragged pixel turns the camera, and the zoom's reach.
  const kTurnPerPixel = 0.5;
  const kNearestDistance = 1.0;
  const kFarthestDistance = 1000.0;
  // A pointer that moves less than this far is a click, not a drag.
  const kClickSlop = 4;

  // Each figure's joint positions: sample-major, then joint, then x y z.
  function decodePositions(text) {
    const bytes = atob(text);
    const view = new DataView(new ArrayBuffer(bytes.length));
    for (let i = 0; i < bytes.length; ++i) view.setUint8(i, bytes.charCodeAt(i));
    const values = new Float32Array(bytes.length / 4);
    for (let i = 0; i < values.length; ++i) values[i] = view.getFloat32(4 * i, true);
    return values;
  }

  function colourOf(hex) {
    const n = parseInt(hex.slice(1), 16);
    return [((n >> 16) & 255) / 255, ((n >> 8) & 255) / 255, (n & 255) / 255];
  }

  const figures = data.figures.map(function (figure) {
    return {
      parents: figure.parents,
      head: figure.head,
      colour: colourOf(figure.colour),
      positions: decodePositions(figure.positions),
    };
  });
  const camera = { yaw: data.camera.yaw, pitch: data.camera.pitch, distance: data.camera.distance };

  function compile(type, source) {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    return shader;
  }

  function program(vertexSource, attributes) {
    const p = gl.createProgram();
    gl.attachShader(p, compile(gl.VERTEX_SHADER, vertexSource));
    gl.attachShader(p, compile(gl.FRAGMENT_SHADER,
      "precision mediump float; uniform vec3 colour; void main() { gl_FragColor = vec4(colour, 1.0); }"));
    attributes.forEach(function (name, i) { gl.bindAttribLocation(p, i, name); });
    gl.linkProgram(p);
    return p;
  }

  // A limb is a screen-space quad of the line width around its segment,
  // which is first cut at the near plane as GL clips a line.
  const limbProgram = program(
    "uniform mat4 matrix; uniform vec2 halfViewport; uniform float halfWidth;" +
    "attribute vec3 start; attribute vec3 end; attribute vec2 corner;" +
    "void main() {" +
    "  vec4 a = matrix * vec4(start, 1.0); vec4 b = matrix * vec4(end, 1.0);" +
    "  float da = a.z + a.w; float db = b.z + b.w;" +
    "  if (da < 0.0 && db < 0.0) { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); return; }" +
    "  if (da < 0.0) a = mix(a, b, da / (da - db));" +
    "  if (db < 0.0) b = mix(b, a, db / (db - da));" +
    "  vec2 d = (b.xy / b.w - a.xy / a.w) * halfViewport;" +
    "  float len = length(d);" +
    "  vec2 across = len > 0.0 ? vec2(-d.y, d.x) / len : vec2(0.0);" +
    "  vec4 p = corner.x < 0.5 ? a : b;" +
    "  gl_Position = p + vec4(across * corner.y * halfWidth / halfViewport * p.w, 0.0, 0.0);" +
    "}",
    ["start", "end", "corner"]);
  const headProgram = program(
    "uniform mat4 matrix; uniform vec3 centre; uniform float radius; attribute vec3 point;" +
    "void main() { gl_Position = matrix * vec4(centre + radius * point, 1.0); }",
    ["point"]);

  function uniforms(p, names) {
    const found = {};
    names.forEach(function (name) { found[name] = gl.getUniformLocation(p, name); });
    return found;
  }
  const limbUniforms = uniforms(limbProgram, ["matrix", "halfViewport", "halfWidth", "colour"]);
  const headUniforms = uniforms(headProgram, ["matrix", "centre", "radius", "colour"]);

  // The unit sphere in 16 slices about z and 16 stacks, as the preview's.
  function sphereTriangles(slices, stacks) {
    const points = [];
    function at(i, j) {
      const rho = Math.PI * i / stacks;
      const theta = 2 * Math.PI * j / slices;
      return [Math.cos(theta) * Math.sin(rho), Math.sin(theta) * Math.sin(rho), Math.cos(rho)];
    }
    for (let i = 0; i < stacks; ++i) {
      for (let j = 0; j < slices; ++j) {
        const a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
        points.push.apply(points, a.concat(b, c, a, c, d));
      }
    }
    return new Float32Array(points);
  }
  const sphere = sphereTriangles(16, 16);
  const sphereBuffer = gl.createBuffer();
  gl.bindBuffer(gl.ARRAY_BUFFER, sphereBuffer);
  gl.bufferData(gl.ARRAY_BUFFER, sphere, gl.STATIC_DRAW);
  const limbBuffer = gl.createBuffer();

  function multiply(a, b) {
    const out = new Float32Array(16);
    for (let c = 0; c < 4; ++c) {
      for (let r = 0; r < 4; ++r) {
        let sum = 0;
        for (let k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
        out[c * 4 + r] = sum;
      }
    }
    return out;
  }

  // The preview's perspective times its camera: `distance` in front of the
  // eye, turned by yaw about y after pitch about x. Column-major.
  function viewMatrix(width, height) {
    const f = 1 / Math.tan(data.camera.fieldOfView * Math.PI / 360);
    const near = data.camera.near, far = data.camera.far;
    const projection = [f * height / width, 0, 0, 0, 0, f, 0, 0,
      0, 0, (far + near) / (near - far), -1, 0, 0, 2 * far * near / (near - far), 0];
    const y = camera.yaw * Math.PI / 180, x = camera.pitch * Math.PI / 180;
    const turnY = [Math.cos(y), 0, -Math.sin(y), 0, 0, 1, 0, 0, Math.sin(y), 0, Math.cos(y), 0, 0, 0, 0, 1];
    const turnX = [1, 0, 0, 0, 0, Math.cos(x), Math.sin(x), 0, 0, -Math.sin(x), Math.cos(x), 0, 0, 0, 0, 1];
    const away = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -camera.distance, 1];
    return multiply(projection, multiply(away, multiply(turnY, turnX)));
  }

  function isFinitePoint(p) { return isFinite(p[0]) && isFinite(p[1]) && isFinite(p[2]); }

  function drawFigure(figure, sample, matrix) {
    const joints = figure.parents.length;
    const base = sample * joints * 3;
    function joint(j) { return Array.prototype.slice.call(figure.positions, base + 3 * j, base + 3 * j + 3); }

    const vertices = [];
    for (let j = 0; j < joints; ++j) {
      const start = joint(figure.parents[j]), end = joint(j);
      if (!isFinitePoint(start) || !isFinitePoint(end)) continue;
      const corners = [[0, -1], [1, -1], [1, 1], [0, -1], [1, 1], [0, 1]];
      corners.forEach(function (c) { vertices.push.apply(vertices, start.concat(end, c)); });
    }
    gl.useProgram(limbProgram);
    gl.uniformMatrix4fv(limbUniforms.matrix, false, matrix);
    gl.uniform2f(limbUniforms.halfViewport, canvas.width / 2, canvas.height / 2);
    gl.uniform1f(limbUniforms.halfWidth, data.lineWidth * (canvas.width / data.size[0]) / 2);
    gl.uniform3fv(limbUniforms.colour, figure.colour);
    gl.bindBuffer(gl.ARRAY_BUFFER, limbBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(vertices), gl.STREAM_DRAW);
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    gl.enableVertexAttribArray(2);
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 32, 0);
    gl.vertexAttribPointer(1, 3, gl.FLOAT, false, 32, 12);
    gl.vertexAttribPointer(2, 2, gl.FLOAT, false, 32, 24);
    gl.drawArrays(gl.TRIANGLES, 0, vertices.length / 8);
    gl.disableVertexAttribArray(1);
    gl.disableVertexAttribArray(2);

    // The head sits a radius beyond the neck's end, along the neck; a neck
    // of no length leaves it on the neck's end.
    const torso = joint(figure.head[0]), neck = joint(figure.head[1]);
    if (!isFinitePoint(neck)) return;
    let offset = [neck[0] - torso[0], neck[1] - torso[1], neck[2] - torso[2]];
    const length = Math.hypot(offset[0], offset[1], offset[2]);
    offset = length > 0 ? offset.map(function (v) { return v / length * data.headRadius; }) : [0, 0, 0];
    if (!isFinitePoint(offset)) offset = [0, 0, 0];
    gl.useProgram(headProgram);
    gl.uniformMatrix4fv(headUniforms.matrix, false, matrix);
    gl.uniform3f(headUniforms.centre, neck[0] + offset[0], neck[1] + offset[1], neck[2] + offset[2]);
    gl.uniform1f(headUniforms.radius, data.headRadius);
    gl.uniform3fv(headUniforms.colour, figure.colour);
    gl.bindBuffer(gl.ARRAY_BUFFER, sphereBuffer);
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 12, 0);
    gl.drawArrays(gl.TRIANGLES, 0, sphere.length / 3);
  }

  // The canvas fills the window's width at the export's aspect, or its
  // height when that is the tighter.
  function fit() {
    const aspect = data.size[0] / data.size[1];
    let width = window.innerWidth;
    let height = width / aspect;
    if (height > window.innerHeight) {
      height = window.innerHeight;
      width = height * aspect;
    }
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    const scale = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(width * scale));
    canvas.height = Math.max(1, Math.round(height * scale));
    changed = true;
  }

  // The moment shown: playing, `origin` is when the loop started; held,
  // `heldAt` is the milliseconds into the loop.
  let origin = performance.now();
  let heldAt = null;
  let changed = true;
  let shown = -1;

  function now() {
    if (heldAt !== null) return heldAt;
    const t = (performance.now() - origin) % data.milliseconds;
    return t < 0 ? t + data.milliseconds : t;
  }

  // The sample playback shows at `milliseconds`; a time a millionth of a
  // sample short of one still shows it, so that a written k / rate does.
  function sampleAt(milliseconds) {
    return Math.max(0, Math.min(data.samples - 1, Math.floor(milliseconds * data.rate / 1000 + 1e-6)));
  }

  function togglePause() {
    if (heldAt === null) {
      heldAt = now();
    } else {
      origin = performance.now() - heldAt;
      heldAt = null;
    }
    changed = true;
  }

  function holdFromFragment() {
    const match = /^#t=([0-9]+(?:\.[0-9]*)?|\.[0-9]+)$/.exec(location.hash);
    if (!match) return;
    const t = parseFloat(match[1]) * 1000;
    if (!isFinite(t)) return;
    heldAt = t % data.milliseconds;
    changed = true;
  }

  function frame() {
    const sample = sampleAt(now());
    if (changed || sample !== shown) {
      gl.viewport(0, 0, canvas.width, canvas.height);
      gl.clearColor(1, 1, 1, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      const matrix = viewMatrix(canvas.width, canvas.height);
      figures.forEach(function (figure) { drawFigure(figure, sample, matrix); });
      shown = sample;
      changed = false;
      canvas.dataset.sample = String(sample);
    }
    requestAnimationFrame(frame);
  }

  // Pointers: one dragged turns, two pinched zoom, one let go where it went
  // down is a click.
  const pointers = new Map();
  let travelled = 0;
  let pinch = 0;

  function spread() {
    const [a, b] = Array.from(pointers.values());
    return Math.hypot(a.x - b.x, a.y - b.y);
  }

  function zoom(factor) {
    camera.distance = Math.min(kFarthestDistance, Math.max(kNearestDistance, camera.distance * factor));
    changed = true;
  }

  canvas.addEventListener("pointerdown", function (event) {
    canvas.setPointerCapture(event.pointerId);
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pointers.size === 1) travelled = 0;
    if (pointers.size === 2) pinch = spread();
  });
  canvas.addEventListener("pointermove", function (event) {
    const last = pointers.get(event.pointerId);
    if (!last) return;
    const dx = event.clientX - last.x, dy = event.clientY - last.y;
    last.x = event.clientX;
    last.y = event.clientY;
    travelled += Math.abs(dx) + Math.abs(dy);
    if (pointers.size === 1) {
      camera.yaw += dx * kTurnPerPixel;
      camera.pitch += dy * kTurnPerPixel;
      changed = true;
    } else if (pointers.size === 2) {
      const apart = spread();
      if (pinch > 0 && apart > 0) zoom(pinch / apart);
      pinch = apart;
    }
  });
  function release(event) {
    if (!pointers.delete(event.pointerId)) return;
    if (event.type === "pointerup" && pointers.size === 0 && travelled < kClickSlop) togglePause();
    if (pointers.size > 0) travelled = kClickSlop;
  }
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  canvas.addEventListener("wheel", function (event) {
    event.preventDefault();
    zoom(Math.exp(event.deltaY * 0.0015));
  }, { passive: false });
  window.addEventListener("keydown", function (event) {
    if (event.code !== "Space" && event.key !== " ") return;
    event.preventDefault();
    if (!event.repeat) togglePause();
  });
  window.addEventListener("hashchange", holdFromFragment);
  window.addEventListener("resize", fit);

  fit();
  holdFromFragment();
  requestAnimationFrame(frame);
})();
