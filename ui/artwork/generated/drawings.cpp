// Written by tools/artwork/make_drawings.py; do not edit.
#include "ui/artwork/drawing_data.h"

namespace zd::artwork {
namespace {

const ElementData kSVG_ABOUT_e[] = {
    {ShapeKind::PathData, "M0 41A41 41 0 0 1 82 41A41 41 0 0 1 0 41zM6 41A35 35 0 0 0 76 41A35 35 0 0 0 6 41z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFB380FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M16 56l50 0l0 6l-50 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M18 50l42 -16l3 6l-42 16z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M56 52A4 4 0 0 1 64 52A4 4 0 0 1 56 52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFB380FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M96 8h2.5v2.5h-2.5zM106 8h2.5v2.5h-2.5zM96 10.5h5v2.5h-5zM103.5 10.5h5v2.5h-5zM96 13h2.5v2.5h-2.5zM101 13h2.5v2.5h-2.5zM106 13h2.5v2.5h-2.5zM96 15.5h2.5v2.5h-2.5zM106 15.5h2.5v2.5h-2.5zM96 18h2.5v2.5h-2.5zM106 18h2.5v2.5h-2.5zM96 20.5h2.5v2.5h-2.5zM106 20.5h2.5v2.5h-2.5zM111 8h7.5v2.5h-7.5zM113.5 10.5h2.5v2.5h-2.5zM113.5 13h2.5v2.5h-2.5zM113.5 15.5h2.5v2.5h-2.5zM113.5 18h2.5v2.5h-2.5zM111 20.5h7.5v2.5h-7.5zM121 8h7.5v2.5h-7.5zM121 10.5h2.5v2.5h-2.5zM128.5 10.5h2.5v2.5h-2.5zM121 13h2.5v2.5h-2.5zM128.5 13h2.5v2.5h-2.5zM121 15.5h2.5v2.5h-2.5zM128.5 15.5h2.5v2.5h-2.5zM121 18h2.5v2.5h-2.5zM128.5 18h2.5v2.5h-2.5zM121 20.5h7.5v2.5h-7.5zM133.5 8h7.5v2.5h-7.5zM136 10.5h2.5v2.5h-2.5zM136 13h2.5v2.5h-2.5zM136 15.5h2.5v2.5h-2.5zM136 18h2.5v2.5h-2.5zM133.5 20.5h7.5v2.5h-7.5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFB380FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M96 30h15.06v3.76h-15.06zM107.29 33.76h3.76v3.76h-3.76zM103.53 37.53h3.76v3.76h-3.76zM99.76 41.29h3.76v3.76h-3.76zM96 45.06h3.76v3.76h-3.76zM96 48.82h15.06v3.76h-15.06z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M118.59 30h7.53v3.76h-7.53zM114.82 33.76h3.76v3.76h-3.76zM126.12 33.76h3.76v3.76h-3.76zM114.82 37.53h3.76v3.76h-3.76zM126.12 37.53h3.76v3.76h-3.76zM114.82 41.29h15.06v3.76h-15.06zM114.82 45.06h3.76v3.76h-3.76zM126.12 45.06h3.76v3.76h-3.76zM114.82 48.82h3.76v3.76h-3.76zM126.12 48.82h3.76v3.76h-3.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M133.65 30h3.76v3.76h-3.76zM144.94 30h3.76v3.76h-3.76zM133.65 33.76h7.53v3.76h-7.53zM144.94 33.76h3.76v3.76h-3.76zM133.65 37.53h7.53v3.76h-7.53zM144.94 37.53h3.76v3.76h-3.76zM133.65 41.29h3.76v3.76h-3.76zM141.18 41.29h7.53v3.76h-7.53zM133.65 45.06h3.76v3.76h-3.76zM141.18 45.06h7.53v3.76h-7.53zM133.65 48.82h3.76v3.76h-3.76zM144.94 48.82h3.76v3.76h-3.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M152.47 30h11.29v3.76h-11.29zM152.47 33.76h3.76v3.76h-3.76zM163.76 33.76h3.76v3.76h-3.76zM152.47 37.53h3.76v3.76h-3.76zM163.76 37.53h3.76v3.76h-3.76zM152.47 41.29h3.76v3.76h-3.76zM163.76 41.29h3.76v3.76h-3.76zM152.47 45.06h3.76v3.76h-3.76zM163.76 45.06h3.76v3.76h-3.76zM152.47 48.82h11.29v3.76h-11.29z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M171.29 30h11.29v3.76h-11.29zM171.29 33.76h3.76v3.76h-3.76zM182.59 33.76h3.76v3.76h-3.76zM171.29 37.53h3.76v3.76h-3.76zM182.59 37.53h3.76v3.76h-3.76zM171.29 41.29h11.29v3.76h-11.29zM171.29 45.06h3.76v3.76h-3.76zM178.82 45.06h3.76v3.76h-3.76zM171.29 48.82h3.76v3.76h-3.76zM182.59 48.82h3.76v3.76h-3.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M190.12 30h15.06v3.76h-15.06zM190.12 33.76h3.76v3.76h-3.76zM190.12 37.53h11.29v3.76h-11.29zM190.12 41.29h3.76v3.76h-3.76zM190.12 45.06h3.76v3.76h-3.76zM190.12 48.82h15.06v3.76h-15.06z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M208.94 30h3.76v3.76h-3.76zM208.94 33.76h3.76v3.76h-3.76zM208.94 37.53h3.76v3.76h-3.76zM208.94 41.29h3.76v3.76h-3.76zM208.94 45.06h3.76v3.76h-3.76zM208.94 48.82h15.06v3.76h-15.06z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M96 58h128v2h-128z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFB380FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M151.5 70h10v2h-10zM151.5 72h2.5v2h-2.5zM151.5 74h7.5v2h-7.5zM151.5 76h2.5v2h-2.5zM151.5 78h2.5v2h-2.5zM151.5 80h10v2h-10zM164 70h7.5v2h-7.5zM164 72h2.5v2h-2.5zM171.5 72h2.5v2h-2.5zM164 74h2.5v2h-2.5zM171.5 74h2.5v2h-2.5zM164 76h2.5v2h-2.5zM171.5 76h2.5v2h-2.5zM164 78h2.5v2h-2.5zM171.5 78h2.5v2h-2.5zM164 80h7.5v2h-7.5zM176.5 70h7.5v2h-7.5zM179 72h2.5v2h-2.5zM179 74h2.5v2h-2.5zM179 76h2.5v2h-2.5zM179 78h2.5v2h-2.5zM176.5 80h7.5v2h-7.5zM186.5 70h12.5v2h-12.5zM191.5 72h2.5v2h-2.5zM191.5 74h2.5v2h-2.5zM191.5 76h2.5v2h-2.5zM191.5 78h2.5v2h-2.5zM191.5 80h2.5v2h-2.5zM204 70h5v2h-5zM201.5 72h2.5v2h-2.5zM209 72h2.5v2h-2.5zM201.5 74h2.5v2h-2.5zM209 74h2.5v2h-2.5zM201.5 76h2.5v2h-2.5zM209 76h2.5v2h-2.5zM201.5 78h2.5v2h-2.5zM209 78h2.5v2h-2.5zM204 80h5v2h-5zM214 70h7.5v2h-7.5zM214 72h2.5v2h-2.5zM221.5 72h2.5v2h-2.5zM214 74h2.5v2h-2.5zM221.5 74h2.5v2h-2.5zM214 76h7.5v2h-7.5zM214 78h2.5v2h-2.5zM219 78h2.5v2h-2.5zM214 80h2.5v2h-2.5zM221.5 80h2.5v2h-2.5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFF99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M96 76h50v6h-50z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFB380FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ADVANCED_e[] = {
    {ShapeKind::PathData, "M0 2h24v2h-24zM14 3A3 3 0 0 1 20 3A3 3 0 0 1 14 3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 11h24v2h-24zM4 12A3 3 0 0 1 10 12A3 3 0 0 1 4 12z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 20h24v2h-24zM10 21A3 3 0 0 1 16 21A3 3 0 0 1 10 21z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ANALYSE_e[] = {
    {ShapeKind::PathData, "M6 0h58a6 6 0 0 1 6 6v40a6 6 0 0 1 -6 6h-58a6 6 0 0 1 -6 -6v-40a6 6 0 0 1 6 -6zM6 4a2 2 0 0 0 -2 2v40a2 2 0 0 0 2 2h58a2 2 0 0 0 2 -2v-40a2 2 0 0 0 -2 -2zM8 31.75l8 0l0 -3.5l-8 0zM17.67 30.52l5 -16l-3.34 -1.04l-5 16zM19.29 14.37l6 28l3.42 -.73l-6 -28zM28.69 42.46l6 -22l-3.38 -.92l-6 22zM31.39 20.69l6 14l3.22 -1.38l-6 -14zM40.4 35.05l6 -8l-2.8 -2.1l-6 8zM44.03 27.46l6 4l1.94 -2.91l-6 -4zM51 31.75l11 0l0 -3.5l-11 0zM14.25 30A1.75 1.75 0 0 0 17.75 30A1.75 1.75 0 0 0 14.25 30zM19.25 14A1.75 1.75 0 0 0 22.75 14A1.75 1.75 0 0 0 19.25 14zM25.25 42A1.75 1.75 0 0 0 28.75 42A1.75 1.75 0 0 0 25.25 42zM31.25 20A1.75 1.75 0 0 0 34.75 20A1.75 1.75 0 0 0 31.25 20zM37.25 34A1.75 1.75 0 0 0 40.75 34A1.75 1.75 0 0 0 37.25 34zM43.25 26A1.75 1.75 0 0 0 46.75 26A1.75 1.75 0 0 0 43.25 26zM49.25 30A1.75 1.75 0 0 0 52.75 30A1.75 1.75 0 0 0 49.25 30z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_AT_ICON_e[] = {
    {ShapeKind::PathData, "M3 38h38a3 3 0 0 1 3 3v15a3 3 0 0 1 -3 3h-38a3 3 0 0 1 -3 -3v-15a3 3 0 0 1 3 -3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xC0C0C0FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 52h44v7h-44z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M22 8h0a7 7 0 0 1 7 7v22a7 7 0 0 1 -7 7h0a7 7 0 0 1 -7 -7v-22a7 7 0 0 1 7 -7z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M4.5 0l0 12.5l3 0l0 -12.5zM6 18l3.6 -6l-7.2 0zM36.5 0l0 12.5l3 0l0 -12.5zM38 18l3.6 -6l-7.2 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x595959FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_AUTO_ICON_e[] = {
    {ShapeKind::PathData, "M1.1 0h2.2v1.33h-2.2zM0 1.33h1.1v1.33h-1.1zM3.3 1.33h1.1v1.33h-1.1zM0 2.67h1.1v1.33h-1.1zM3.3 2.67h1.1v1.33h-1.1zM0 4h4.4v1.33h-4.4zM0 5.33h1.1v1.33h-1.1zM3.3 5.33h1.1v1.33h-1.1zM0 6.67h1.1v1.33h-1.1zM3.3 6.67h1.1v1.33h-1.1zM5.5 0h1.1v1.33h-1.1zM8.8 0h1.1v1.33h-1.1zM5.5 1.33h1.1v1.33h-1.1zM8.8 1.33h1.1v1.33h-1.1zM5.5 2.67h1.1v1.33h-1.1zM8.8 2.67h1.1v1.33h-1.1zM5.5 4h1.1v1.33h-1.1zM8.8 4h1.1v1.33h-1.1zM5.5 5.33h1.1v1.33h-1.1zM8.8 5.33h1.1v1.33h-1.1zM6.6 6.67h2.2v1.33h-2.2zM11 0h5.5v1.33h-5.5zM13.2 1.33h1.1v1.33h-1.1zM13.2 2.67h1.1v1.33h-1.1zM13.2 4h1.1v1.33h-1.1zM13.2 5.33h1.1v1.33h-1.1zM13.2 6.67h1.1v1.33h-1.1zM18.7 0h2.2v1.33h-2.2zM17.6 1.33h1.1v1.33h-1.1zM20.9 1.33h1.1v1.33h-1.1zM17.6 2.67h1.1v1.33h-1.1zM20.9 2.67h1.1v1.33h-1.1zM17.6 4h1.1v1.33h-1.1zM20.9 4h1.1v1.33h-1.1zM17.6 5.33h1.1v1.33h-1.1zM20.9 5.33h1.1v1.33h-1.1zM18.7 6.67h2.2v1.33h-2.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_CC_ICON_e[] = {
    {ShapeKind::PathData, "M5 0h20a5 5 0 0 1 5 5v20a5 5 0 0 1 -5 5h-20a5 5 0 0 1 -5 -5v-20a5 5 0 0 1 5 -5zM5 2.5a2.5 2.5 0 0 0 -2.5 2.5v20a2.5 2.5 0 0 0 2.5 2.5h20a2.5 2.5 0 0 0 2.5 -2.5v-20a2.5 2.5 0 0 0 -2.5 -2.5zM8 9h6v2h-6zM6 11h2v2h-2zM6 13h2v2h-2zM6 15h2v2h-2zM6 17h2v2h-2zM8 19h6v2h-6zM18 9h6v2h-6zM16 11h2v2h-2zM16 13h2v2h-2zM16 15h2v2h-2zM16 17h2v2h-2zM18 19h6v2h-6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "CC", nullptr, nullptr},
};

const ElementData kSVG_CLOSE_ICON_e[] = {
    {ShapeKind::PathData, "M0 .3l.3 -.3l.7 .7l.7 -.7l.3 .3l-.7 .7l.7 .7l-.3 .3l-.7 -.7l-.7 .7l-.3 -.3l.7 -.7z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFAEu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_COG2_e[] = {
    {ShapeKind::PathData, "M39.63 16.11l.87 2.69l5.28 1.05l0 6.3l-5.28 1.05l-.87 2.69l-1.28 2.51l2.99 4.48l-4.46 4.46l-4.47 -2.99l-2.52 1.28l-2.69 .87l-1.05 5.28l-6.3 0l-1.05 -5.28l-2.69 -.87l-2.51 -1.28l-4.48 2.99l-4.46 -4.46l2.99 -4.48l-1.28 -2.51l-.87 -2.69l-5.28 -1.05l0 -6.3l5.28 -1.05l.87 -2.69l1.28 -2.52l-2.99 -4.47l4.46 -4.46l4.48 2.99l2.51 -1.28l2.69 -.87l1.05 -5.29l6.3 0l1.05 5.29l2.69 .87l2.52 1.28l4.47 -2.99l4.46 4.46l-2.99 4.47zM16 23A7 7 0 0 0 30 23A7 7 0 0 0 16 23z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_COG_e[] = {
    {ShapeKind::PathData, "M416.2 176.79l5.93 23.11l47.45 9.76l0 51.68l-47.45 9.76l-5.93 23.12l-8.78 22.18l32.64 35.78l-30.38 41.81l-44.12 -19.99l-18.39 15.22l-20.14 12.78l5.38 48.14l-49.16 15.97l-23.94 -42.11l-23.82 1.5l-23.81 -1.5l-23.94 42.11l-49.15 -15.97l5.38 -48.14l-20.15 -12.79l-18.39 -15.21l-44.11 19.99l-30.38 -41.81l32.64 -35.78l-8.78 -22.19l-5.94 -23.11l-47.44 -9.76l0 -51.68l47.44 -9.76l5.94 -23.12l8.78 -22.18l-32.64 -35.78l30.38 -41.81l44.11 19.99l18.39 -15.22l20.15 -12.78l-5.38 -48.14l49.15 -15.97l23.94 42.11l23.82 -1.5l23.81 1.5l23.94 -42.11l49.16 15.97l-5.38 48.14l20.15 12.79l18.38 15.21l44.12 -19.99l30.38 41.81l-32.64 35.78zM155.5 235.5A80 80 0 0 0 315.5 235.5A80 80 0 0 0 155.5 235.5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00FFFFFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_DELETE_e[] = {
    {ShapeKind::PathData, "M11 0h4a2 2 0 0 1 2 2v2a2 2 0 0 1 -2 2h-4a2 2 0 0 1 -2 -2v-2a2 2 0 0 1 2 -2zM11 1.6a.4 .4 0 0 0 -.4 .4v2a.4 .4 0 0 0 .4 .4h4a.4 .4 0 0 0 .4 -.4v-2a.4 .4 0 0 0 -.4 -.4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xAA0000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1 3.5h24a1 1 0 0 1 1 1v2a1 1 0 0 1 -1 1h-24a1 1 0 0 1 -1 -1v-2a1 1 0 0 1 1 -1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD40000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1 3.5h24v1.2h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF8080FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M2.5 9l21 0l-2 18l-17 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF2A2AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M2.5 9l3.5 0l1.5 18l-3 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xC80000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M9.5 12h0a.9 .9 0 0 1 .9 .9v10.2a.9 .9 0 0 1 -.9 .9h0a.9 .9 0 0 1 -.9 -.9v-10.2a.9 .9 0 0 1 .9 -.9z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x800000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M13 12h0a.9 .9 0 0 1 .9 .9v10.2a.9 .9 0 0 1 -.9 .9h0a.9 .9 0 0 1 -.9 -.9v-10.2a.9 .9 0 0 1 .9 -.9z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x800000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M16.5 12h0a.9 .9 0 0 1 .9 .9v10.2a.9 .9 0 0 1 -.9 .9h0a.9 .9 0 0 1 -.9 -.9v-10.2a.9 .9 0 0 1 .9 -.9z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x800000FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_DUPLICATE_ICON_e[] = {
    {ShapeKind::PathData, "M0 0h36v4h-36zM0 0h4v36h-4zM32 0h4v14h-4zM0 32h14v4h-14z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M23 18h26a5 5 0 0 1 5 5v26a5 5 0 0 1 -5 5h-26a5 5 0 0 1 -5 -5v-26a5 5 0 0 1 5 -5zM23 22a1 1 0 0 0 -1 1v26a1 1 0 0 0 1 1h26a1 1 0 0 0 1 -1v-26a1 1 0 0 0 -1 -1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M34 28h4v16h-4zM28 34h16v4h-16z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_FILTER_e[] = {
    {ShapeKind::PathData, "M0 0l34 0l-13 18l0 23l-8 6l0 -29z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M41.75 0h22.5a1.75 1.75 0 0 1 1.75 1.75v0a1.75 1.75 0 0 1 -1.75 1.75h-22.5a1.75 1.75 0 0 1 -1.75 -1.75v0a1.75 1.75 0 0 1 1.75 -1.75z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M41.75 10.75h16.5a1.75 1.75 0 0 1 1.75 1.75v0a1.75 1.75 0 0 1 -1.75 1.75h-16.5a1.75 1.75 0 0 1 -1.75 -1.75v0a1.75 1.75 0 0 1 1.75 -1.75z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M41.75 21.5h22.5a1.75 1.75 0 0 1 1.75 1.75v0a1.75 1.75 0 0 1 -1.75 1.75h-22.5a1.75 1.75 0 0 1 -1.75 -1.75v0a1.75 1.75 0 0 1 1.75 -1.75z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M41.75 32.25h10.5a1.75 1.75 0 0 1 1.75 1.75v0a1.75 1.75 0 0 1 -1.75 1.75h-10.5a1.75 1.75 0 0 1 -1.75 -1.75v0a1.75 1.75 0 0 1 1.75 -1.75z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M29.75 43.5h34.5a1.75 1.75 0 0 1 1.75 1.75v0a1.75 1.75 0 0 1 -1.75 1.75h-34.5a1.75 1.75 0 0 1 -1.75 -1.75v0a1.75 1.75 0 0 1 1.75 -1.75z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_FILTER_UP_e[] = {
    {ShapeKind::PathData, "M6 0h39a6 6 0 0 1 6 6v57a6 6 0 0 1 -6 6h-39a6 6 0 0 1 -6 -6v-57a6 6 0 0 1 6 -6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD4AA0020u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M9 32l33 0l-13.2 13.5l0 12l-6.6 4.5l0 -16.5zM18.75 28l0 -13.5l-3.5 0l0 13.5zM17 7l-4.8 8l9.6 0zM35.75 28l0 -13.5l-3.5 0l0 13.5zM34 7l-4.8 8l9.6 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_FILTER_DOWN_e[] = {
    {ShapeKind::PathData, "M6 0h39a6 6 0 0 1 6 6v57a6 6 0 0 1 -6 6h-39a6 6 0 0 1 -6 -6v-57a6 6 0 0 1 6 -6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD4AA0020u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M9 7l33 0l-13.2 13.5l0 12l-6.6 4.5l0 -16.5zM15.25 41l0 13.5l3.5 0l0 -13.5zM17 62l4.8 -8l-9.6 0zM32.25 41l0 13.5l3.5 0l0 -13.5zM34 62l4.8 -8l-9.6 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_FIRMWARE_ICON_e[] = {
    {ShapeKind::PathData, "M5 3.5h10a1.5 1.5 0 0 1 1.5 1.5v10a1.5 1.5 0 0 1 -1.5 1.5h-10a1.5 1.5 0 0 1 -1.5 -1.5v-10a1.5 1.5 0 0 1 1.5 -1.5zM5.5 7A1.5 1.5 0 0 0 8.5 7A1.5 1.5 0 0 0 5.5 7zM5 0h1.6v3h-1.6zM5 17h1.6v3h-1.6zM0 5h3v1.6h-3zM17 5h3v1.6h-3zM8.4 0h1.6v3h-1.6zM8.4 17h1.6v3h-1.6zM0 8.4h3v1.6h-3zM17 8.4h3v1.6h-3zM11.8 0h1.6v3h-1.6zM11.8 17h1.6v3h-1.6zM0 11.8h3v1.6h-3zM17 11.8h3v1.6h-3zM15.2 0h1.6v3h-1.6zM15.2 17h1.6v3h-1.6zM0 15.2h3v1.6h-3zM17 15.2h3v1.6h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_GLOBAL_e[] = {
    {ShapeKind::PathData, "M0 36A36 36 0 0 1 72 36A36 36 0 0 1 0 36zM3.5 36A32.5 32.5 0 0 0 68.5 36A32.5 32.5 0 0 0 3.5 36zM20 36A16 34 0 0 1 52 36A16 34 0 0 1 20 36zM23.5 36A12.5 34 0 0 0 48.5 36A12.5 34 0 0 0 23.5 36zM34.25 2h3.5v68h-3.5zM2 34.25h68v3.5h-68zM7.8 15.25h56.39v3.5h-56.39zM6.56 51.25h58.89v3.5h-58.89z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_INFO_e[] = {
    {ShapeKind::PathData, "M0 26.5A26.5 26.5 0 0 1 53 26.5A26.5 26.5 0 0 1 0 26.5zM4 26.5A22.5 22.5 0 0 0 49 26.5A22.5 22.5 0 0 0 4 26.5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M22.9 14.5A3.6 3.6 0 0 1 30.1 14.5A3.6 3.6 0 0 1 22.9 14.5zM25.5 21h2a2 2 0 0 1 2 2v16a2 2 0 0 1 -2 2h-2a2 2 0 0 1 -2 -2v-16a2 2 0 0 1 2 -2zM20 37h13v4h-13zM20 21h6v3.5h-6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_JACK_e[] = {
    {ShapeKind::PathData, "M0 14A14 14 0 0 1 28 14A14 14 0 0 1 0 14z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x666666FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M24.83 20.25l-10.83 6.25l-10.82 -6.25l0 -12.5l10.82 -6.25l10.83 6.25z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB3B3B3FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M6.5 14A7.5 7.5 0 0 1 21.5 14A7.5 7.5 0 0 1 6.5 14z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M10 14A4 4 0 0 1 18 14A4 4 0 0 1 10 14z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_LOAD_PRESET_e[] = {
    {ShapeKind::PathData, "M0 4l10 0l3 3l15 0l0 19l-28 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xC87D00C0u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1.5 9h25v2h-25z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFF40u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M3 12l28 0l-3 14l-28 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xF5B400E0u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M3 12l28 0l-.6 3l-28 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFE08080u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 26l28 0l0 4l-28 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000030u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M13.9 .5l0 15l3.2 0l0 -15zM15.5 22l4.2 -7l-8.4 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFE6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M14.9 .5l0 18l1.2 0l0 -18zM15.5 22l2.4 -4l-4.8 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000040u, nullptr, nullptr, nullptr},
};

const ElementData kSVG_LOOP_e[] = {
    {ShapeKind::PathData, "M1.24 40.08A48.5 48.5 0 0 1 88.73 20.68L79.72 26.99A37.5 37.5 0 0 0 12.07 41.99zM96.76 56.92A48.5 48.5 0 0 1 9.27 76.32L18.28 70.01A37.5 37.5 0 0 0 85.93 55.01zM73.16 31.58l22.12 -15.49l-4.39 22.74zM24.84 65.42l-22.12 15.49l4.39 -22.74z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, nullptr},
};

const GradientData kSVG_3BUTTON_FOOTSWITCH_BASE_g[] = {
    {"linearGradient85665", false, 0x383838FFu, 0x38383800u, 477.0f, 477.0f, 228.5f, 204.8f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient85669", false, 0x383838FFu, 0x38383800u, 473.4f, 473.4f, 229.73f, 251.73f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"radialGradient4250", true, 0x333333FFu, 0x2C2C2C05u, 0.0f, 0.0f, 0.0f, 0.0f, 628.7f, 164.1f, 138.6f, {2.031f, -3.527e-08f, 0.0f, 0.2893f, -648.2f, 122.8f}},
};
const ElementData kSVG_3BUTTON_FOOTSWITCH_BASE_e[] = {
    {ShapeKind::PathData, "M316 131h322a10 10 0 0 1 10 10v101a10 10 0 0 1 -10 10h-322a10 10 0 0 1 -10 -10v-101a10 10 0 0 1 10 -10z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x242424FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M310 204.8h334v23.7h-334z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x242424FFu, nullptr, nullptr, "linearGradient85665"},
    {ShapeKind::PathData, "M320 137h314a8 8 0 0 1 8 8v28a8 8 0 0 1 -8 8h-314a8 8 0 0 1 -8 -8v-28a8 8 0 0 1 8 -8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x242424FFu, nullptr, nullptr, "radialGradient4250"},
    {ShapeKind::PathData, "M310 229.73h334v18h-334z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x242424FFu, nullptr, nullptr, "linearGradient85669"},
    {ShapeKind::PathData, "M314 226h326v4h-326z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x171717FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M332 160h78a6 6 0 0 1 6 6v28a6 6 0 0 1 -6 6h-78a6 6 0 0 1 -6 -6v-28a6 6 0 0 1 6 -6zM438 160h78a6 6 0 0 1 6 6v28a6 6 0 0 1 -6 6h-78a6 6 0 0 1 -6 -6v-28a6 6 0 0 1 6 -6zM544 160h78a6 6 0 0 1 6 6v28a6 6 0 0 1 -6 6h-78a6 6 0 0 1 -6 -6v-28a6 6 0 0 1 6 -6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x141414FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M316 143A4 4 0 0 1 324 143A4 4 0 0 1 316 143zM630 143A4 4 0 0 1 638 143A4 4 0 0 1 630 143z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x333333FFu, nullptr, nullptr, nullptr},
};

const GradientData kSVG_MARSHALL_BASE_g[] = {
    {"linearGradient85665", false, 0x383838FFu, 0x38383800u, 477.0f, 477.0f, 228.5f, 204.8f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient85669", false, 0x383838FFu, 0x38383800u, 473.4f, 473.4f, 229.73f, 251.73f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"radialGradient4250", true, 0x333333FFu, 0x2C2C2C05u, 0.0f, 0.0f, 0.0f, 0.0f, 628.7f, 164.1f, 138.6f, {2.031f, -3.527e-08f, 0.0f, 0.2893f, -648.2f, 122.8f}},
};
const ElementData kSVG_MARSHALL_BASE_e[] = {
    {ShapeKind::PathData, "M316 131h194a10 10 0 0 1 10 10v101a10 10 0 0 1 -10 10h-194a10 10 0 0 1 -10 -10v-101a10 10 0 0 1 10 -10z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x242424FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M310 204.8h206v23.7h-206z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x242424FFu, nullptr, nullptr, "linearGradient85665"},
    {ShapeKind::PathData, "M320 137h186a8 8 0 0 1 8 8v28a8 8 0 0 1 -8 8h-186a8 8 0 0 1 -8 -8v-28a8 8 0 0 1 8 -8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x242424FFu, nullptr, nullptr, "radialGradient4250"},
    {ShapeKind::PathData, "M310 229.73h206v18h-206z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x242424FFu, nullptr, nullptr, "linearGradient85669"},
    {ShapeKind::PathData, "M330 160h70a6 6 0 0 1 6 6v28a6 6 0 0 1 -6 6h-70a6 6 0 0 1 -6 -6v-28a6 6 0 0 1 6 -6zM426 160h70a6 6 0 0 1 6 6v28a6 6 0 0 1 -6 6h-70a6 6 0 0 1 -6 -6v-28a6 6 0 0 1 6 -6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M316 143A4 4 0 0 1 324 143A4 4 0 0 1 316 143zM502 143A4 4 0 0 1 510 143A4 4 0 0 1 502 143z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x333333FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ENCODER_BASE_e[] = {
    {ShapeKind::PathData, "M2 18h106a2 2 0 0 1 2 2v19a2 2 0 0 1 -2 2h-106a2 2 0 0 1 -2 -2v-19a2 2 0 0 1 2 -2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x333333E6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 18h110v4h-110z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080CCu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 37h110v4h-110z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AE6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M6 22h6v15h-6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DE6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M7 29.5A2 2 0 0 1 11 29.5A2 2 0 0 1 7 29.5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB3B3B3B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M98 22h6v15h-6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DE6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M99 29.5A2 2 0 0 1 103 29.5A2 2 0 0 1 99 29.5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB3B3B3B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M27 18l4 -9l48 0l4 9z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x666666CCu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M31 9h48v2h-48z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 0h24v9h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DE6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 1.5h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 2.9h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 4.3h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 5.7h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 7.1h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 8.5h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 0h3v9h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080CCu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M64 0h3v9h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AE6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M20 33h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M28.5 33h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M37 33h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M45.5 33h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M54 33h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M62.5 33h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M71 33h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M79.5 33h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M88 33h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ENCODER_BUTTON_UP1_e[] = {
    {ShapeKind::PathData, "M43 -23h24a2.5 2.5 0 0 1 2.5 2.5v29a2.5 2.5 0 0 1 -2.5 2.5h-24a2.5 2.5 0 0 1 -2.5 -2.5v-29a2.5 2.5 0 0 1 2.5 -2.5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M40.5 -23A14.5 4 0 0 1 69.5 -23A14.5 4 0 0 1 40.5 -23z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M45 -23A10 2.6 0 0 1 65 -23A10 2.6 0 0 1 45 -23z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x666666FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M42.7 -18h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M45.8 -18h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M48.9 -18h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M52 -18h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M55.1 -18h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M58.2 -18h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M61.3 -18h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M64.4 -18h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M67.5 -18h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43.5 -18h4v26h-4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFF26u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M54 -25.5h2v4h-2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xE6E6E6FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ENCODER_BUTTON_UP2_e[] = {
    {ShapeKind::PathData, "M40.5 -27h29v38h-29z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 -17h24a2.5 2.5 0 0 1 2.5 2.5v23a2.5 2.5 0 0 1 -2.5 2.5h-24a2.5 2.5 0 0 1 -2.5 -2.5v-23a2.5 2.5 0 0 1 2.5 -2.5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M40.5 -17A14.5 4 0 0 1 69.5 -17A14.5 4 0 0 1 40.5 -17z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M45 -17A10 2.6 0 0 1 65 -17A10 2.6 0 0 1 45 -17z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x666666FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M42.7 -12h1.2v20h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M45.8 -12h1.2v20h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M48.9 -12h1.2v20h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M52 -12h1.2v20h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M55.1 -12h1.2v20h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M58.2 -12h1.2v20h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M61.3 -12h1.2v20h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M64.4 -12h1.2v20h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M67.5 -12h1.2v20h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43.5 -12h4v20h-4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFF26u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M54 -19.5h2v4h-2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xE6E6E6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M40.5 8h29v3h-29z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00A0FFB0u, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ENCODER_COMPLETE_e[] = {
    {ShapeKind::PathData, "M2 45h106a2 2 0 0 1 2 2v19a2 2 0 0 1 -2 2h-106a2 2 0 0 1 -2 -2v-19a2 2 0 0 1 2 -2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x333333E6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 45h110v4h-110z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080CCu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 64h110v4h-110z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AE6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M6 49h6v15h-6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DE6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M7 56.5A2 2 0 0 1 11 56.5A2 2 0 0 1 7 56.5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB3B3B3B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M98 49h6v15h-6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DE6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M99 56.5A2 2 0 0 1 103 56.5A2 2 0 0 1 99 56.5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB3B3B3B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M27 45l4 -9l48 0l4 9z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x666666CCu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M31 36h48v2h-48z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 27h24v9h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DE6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 28.5h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 29.9h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 31.3h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 32.7h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 34.1h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 35.5h24v.6h-24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCC99u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 27h3v9h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080CCu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M64 27h3v9h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AE6u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M20 60h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M28.5 60h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M37 60h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M45.5 60h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M54 60h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M62.5 60h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M71 60h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M79.5 60h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M88 60h3v2h-3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x999999B3u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43 4h24a2.5 2.5 0 0 1 2.5 2.5v29a2.5 2.5 0 0 1 -2.5 2.5h-24a2.5 2.5 0 0 1 -2.5 -2.5v-29a2.5 2.5 0 0 1 2.5 -2.5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M40.5 4A14.5 4 0 0 1 69.5 4A14.5 4 0 0 1 40.5 4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M45 4A10 2.6 0 0 1 65 4A10 2.6 0 0 1 45 4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x666666FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M42.7 9h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M45.8 9h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M48.9 9h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M52 9h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M55.1 9h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M58.2 9h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M61.3 9h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M64.4 9h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M67.5 9h1.2v26h-1.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43.5 9h4v26h-4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFF26u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M54 1.5h2v4h-2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xE6E6E6FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_EXP_BODY_e[] = {
    {ShapeKind::PathData, "M0 420l0 -90l30 -30l989 0l30 30l0 90z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x2E2E2EFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M30 300h989v8h-989z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4A4A4AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M485.48 200l120 0l70 130l-260 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M485.48 200l120 0l4 8l-128 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x595959FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M519.48 357A26 26 0 0 1 571.48 357A26 26 0 0 1 519.48 357z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 398h1049v8h-1049z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1F1F1FFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M46 400h98a6 6 0 0 1 6 6v8a6 6 0 0 1 -6 6h-98a6 6 0 0 1 -6 -6v-8a6 6 0 0 1 6 -6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x141414FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M905 400h98a6 6 0 0 1 6 6v8a6 6 0 0 1 -6 6h-98a6 6 0 0 1 -6 -6v-8a6 6 0 0 1 6 -6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x141414FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M906 340h78a6 6 0 0 1 6 6v28a6 6 0 0 1 -6 6h-78a6 6 0 0 1 -6 -6v-28a6 6 0 0 1 6 -6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M934 360A11 11 0 0 1 956 360A11 11 0 0 1 934 360z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M120 335h24v6h-24zM120 341h6v6h-6zM120 347h18v6h-18zM120 353h6v6h-6zM120 359h6v6h-6zM120 365h24v6h-24zM150 335h6v6h-6zM168 335h6v6h-6zM150 341h6v6h-6zM168 341h6v6h-6zM156 347h12v6h-12zM156 353h12v6h-12zM150 359h6v6h-6zM168 359h6v6h-6zM150 365h6v6h-6zM168 365h6v6h-6zM180 335h18v6h-18zM180 341h6v6h-6zM198 341h6v6h-6zM180 347h6v6h-6zM198 347h6v6h-6zM180 353h18v6h-18zM180 359h6v6h-6zM180 365h6v6h-6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x6B6B6BFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_EXP_ARM_e[] = {
    {ShapeKind::PathData, "M62.2 0l966.56 161.75l-7.26 43.39l-966.56 -161.74z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x333333FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M56.59 33.53l966.56 161.75l-1.65 9.86l-966.56 -161.75z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M100.66 12.52l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M175.62 25.06l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M250.58 37.61l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M325.53 50.15l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M400.49 62.69l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M475.45 75.24l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M550.41 87.78l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M625.37 100.32l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M700.32 112.87l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M775.28 125.41l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M850.24 137.96l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M925.2 150.5l39.45 6.6l-1.65 9.86l-39.45 -6.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M62.2 0l35.51 5.94l-7.27 43.4l-35.5 -5.94z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x404040FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M498.22 116.27l80 16l-19.74 224.73l-26 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x2B2B2BFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M532.48 357A13 13 0 0 1 558.48 357A13 13 0 0 1 532.48 357z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x666666FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M540.48 357A5 5 0 0 1 550.48 357A5 5 0 0 1 540.48 357z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_HH_ARM_e[] = {
    {ShapeKind::PathData, "M345 268.49l1270.25 104.43l-2.13 25.92l-1270.25 -104.44z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x404040FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M384.87 271.76l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M444.66 276.68l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M504.46 281.6l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M564.26 286.51l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M624.06 291.43l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M683.86 296.35l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M743.65 301.26l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M803.45 306.18l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M863.25 311.09l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M923.05 316.01l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M982.85 320.93l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1042.65 325.84l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1102.44 330.76l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1162.24 335.68l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1222.04 340.59l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1281.84 345.51l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1341.64 350.42l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1401.44 355.34l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1461.23 360.26l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1521.03 365.17l29.9 2.46l-.82 9.96l-29.9 -2.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M318 254.49h54a8 8 0 0 1 8 8v18a8 8 0 0 1 -8 8h-54a8 8 0 0 1 -8 -8v-18a8 8 0 0 1 8 -8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x595959FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M330 0h10v258.49h-10z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x737373FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1589.25 372.92l36 0l8 32l-28 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x404040FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1605.25 404.92A14 14 0 0 1 1633.25 404.92A14 14 0 0 1 1605.25 404.92z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x737373FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_HH_BODY_e[] = {
    {ShapeKind::PathData, "M0 424l0 -28l40 -16l1825 0l40 16l0 28z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x2E2E2EFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M40 380h1825v8h-1825z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4A4A4AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M312 82h46a12 12 0 0 1 12 12v282a12 12 0 0 1 -12 12h-46a12 12 0 0 1 -12 -12v-282a12 12 0 0 1 12 -12z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3D3D3DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M312 82h12v306h-12z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x595959FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M258 350h154a8 8 0 0 1 8 8v24a8 8 0 0 1 -8 8h-154a8 8 0 0 1 -8 -8v-24a8 8 0 0 1 8 -8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M330 112h10v200h-10z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M24 412h57a4 4 0 0 1 4 4v4a4 4 0 0 1 -4 4h-57a4 4 0 0 1 -4 -4v-4a4 4 0 0 1 4 -4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x141414FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1824 412h57a4 4 0 0 1 4 4v4a4 4 0 0 1 -4 4h-57a4 4 0 0 1 -4 -4v-4a4 4 0 0 1 4 -4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x141414FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M370 200l190 180l-40 0l-150 -140z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x333333FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1563.25 364.92h112a14 14 0 0 1 14 14v31.08a14 14 0 0 1 -14 14h-112a14 14 0 0 1 -14 -14v-31.08a14 14 0 0 1 14 -14z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x5C5C5CFFu, "COVER1", nullptr, nullptr},
};

const ElementData kSVG_Footswitch_e[] = {
    {ShapeKind::PathData, "M0 179l20 -139l851 0l20 139z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x2B2B2BFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M20 40l851 0l4 24l-859 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 165h891v14h-891z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M68 0h309a8 8 0 0 1 8 8v28a8 8 0 0 1 -8 8h-309a8 8 0 0 1 -8 -8v-28a8 8 0 0 1 8 -8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1F1F1FFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M204 100A18 18 0 0 1 240 100A18 18 0 0 1 204 100z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M213 100A9 9 0 0 1 231 100A9 9 0 0 1 213 100z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x404040FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M514 0h309a8 8 0 0 1 8 8v28a8 8 0 0 1 -8 8h-309a8 8 0 0 1 -8 -8v-28a8 8 0 0 1 8 -8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1F1F1FFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M650 100A18 18 0 0 1 686 100A18 18 0 0 1 650 100z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M659 100A9 9 0 0 1 677 100A9 9 0 0 1 659 100z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x404040FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M215 130h10v5h-10zM210 135h5v5h-5zM225 135h5v5h-5zM210 140h5v5h-5zM225 140h5v5h-5zM210 145h20v5h-20zM210 150h5v5h-5zM225 150h5v5h-5zM210 155h5v5h-5zM225 155h5v5h-5z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M656 130h15v5h-15zM656 135h5v5h-5zM671 135h5v5h-5zM656 140h15v5h-15zM656 145h5v5h-5zM671 145h5v5h-5zM656 150h5v5h-5zM671 150h5v5h-5zM656 155h15v5h-15z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_Footswitch_a_e[] = {
    {ShapeKind::PathData, "M45.5 -38h354a10 10 0 0 1 10 10v62a10 10 0 0 1 -10 10h-354a10 10 0 0 1 -10 -10v-62a10 10 0 0 1 10 -10z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x383838FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43.5 -32h358v10h-358z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M52.5 -14h6v48h-6zM119.3 -14h6v48h-6zM186.1 -14h6v48h-6zM252.9 -14h6v48h-6zM319.7 -14h6v48h-6zM386.5 -14h6v48h-6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M35.5 36h374v8h-374z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_Footswitch_b_e[] = {
    {ShapeKind::PathData, "M489 -38h359a10 10 0 0 1 10 10v62a10 10 0 0 1 -10 10h-359a10 10 0 0 1 -10 -10v-62a10 10 0 0 1 10 -10z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x383838FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M487 -32h363v10h-363z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x4D4D4DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M496 -14h6v48h-6zM563.8 -14h6v48h-6zM631.6 -14h6v48h-6zM699.4 -14h6v48h-6zM767.2 -14h6v48h-6zM835 -14h6v48h-6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x262626FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M479 36h379v8h-379z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZDX_e[] = {
    {ShapeKind::PathData, "M35.92 0h1322.16a35.92 35.92 0 0 1 35.92 35.92v377.16a35.92 35.92 0 0 1 -35.92 35.92h-1322.16a35.92 35.92 0 0 1 -35.92 -35.92v-377.16a35.92 35.92 0 0 1 35.92 -35.92z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB8342AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M40.41 17.96h1313.18a22.45 22.45 0 0 1 22.45 22.45v35.92a22.45 22.45 0 0 1 -22.45 22.45h-1313.18a22.45 22.45 0 0 1 -22.45 -22.45v-35.92a22.45 22.45 0 0 1 22.45 -22.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFF1Au, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 404.1h1394v44.9h-1394z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000033u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M24.7 35.92A11.22 11.22 0 0 1 47.15 35.92A11.22 11.22 0 0 1 24.7 35.92zM1346.86 35.92A11.22 11.22 0 0 1 1369.3 35.92A11.22 11.22 0 0 1 1346.86 35.92zM24.7 413.08A11.22 11.22 0 0 1 47.15 413.08A11.22 11.22 0 0 1 24.7 413.08zM1346.86 413.08A11.22 11.22 0 0 1 1369.3 413.08A11.22 11.22 0 0 1 1346.86 413.08z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8C8C8CFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M28.06 34.24h15.72v3.37h-15.72zM1350.22 34.24h15.72v3.37h-15.72zM28.06 411.4h15.72v3.37h-15.72zM1350.22 411.4h15.72v3.37h-15.72z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x404040FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M111.52 215.52A76.33 76.33 0 0 1 264.18 215.52A76.33 76.33 0 0 1 111.52 215.52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M256.55 215.52l-34.35 59.49l-68.7 0l-34.34 -59.49l34.34 -59.49l68.7 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M140.53 215.52A47.32 47.32 0 0 1 235.17 215.52A47.32 47.32 0 0 1 140.53 215.52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M160.37 215.52A27.48 27.48 0 0 1 215.33 215.52A27.48 27.48 0 0 1 160.37 215.52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M185.61 327.77h8.98v8.98h-8.98zM176.63 336.75h17.96v8.98h-17.96zM185.61 345.73h8.98v8.98h-8.98zM185.61 354.71h8.98v8.98h-8.98zM185.61 363.69h8.98v8.98h-8.98zM176.63 372.67h26.94v8.98h-26.94z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M467.33 215.52A76.33 76.33 0 0 1 619.99 215.52A76.33 76.33 0 0 1 467.33 215.52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M612.36 215.52l-34.35 59.49l-68.7 0l-34.34 -59.49l34.34 -59.49l68.7 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M496.34 215.52A47.32 47.32 0 0 1 590.98 215.52A47.32 47.32 0 0 1 496.34 215.52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M516.18 215.52A27.48 27.48 0 0 1 571.14 215.52A27.48 27.48 0 0 1 516.18 215.52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M541.41 327.77h17.96v8.98h-17.96zM532.43 336.75h8.98v8.98h-8.98zM559.38 336.75h8.98v8.98h-8.98zM550.39 345.73h8.98v8.98h-8.98zM541.41 354.71h8.98v8.98h-8.98zM532.43 363.69h8.98v8.98h-8.98zM532.43 372.67h35.92v8.98h-35.92z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M823.14 215.52A76.33 76.33 0 0 1 975.8 215.52A76.33 76.33 0 0 1 823.14 215.52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M968.17 215.52l-34.35 59.49l-68.7 0l-34.34 -59.49l34.34 -59.49l68.7 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M852.15 215.52A47.32 47.32 0 0 1 946.79 215.52A47.32 47.32 0 0 1 852.15 215.52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M871.99 215.52A27.48 27.48 0 0 1 926.95 215.52A27.48 27.48 0 0 1 871.99 215.52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M888.24 327.77h26.94v8.98h-26.94zM915.18 336.75h8.98v8.98h-8.98zM897.22 345.73h17.96v8.98h-17.96zM915.18 354.71h8.98v8.98h-8.98zM915.18 363.69h8.98v8.98h-8.98zM888.24 372.67h26.94v8.98h-26.94z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1031.56 134.7h62.86v15.72h-62.86zM1078.7 150.41h15.72v15.72h-15.72zM1062.99 166.13h15.72v15.72h-15.72zM1047.27 181.84h15.72v15.72h-15.72zM1031.56 197.56h15.72v15.72h-15.72zM1031.56 213.27h62.86v15.72h-62.86zM1110.13 134.7h47.15v15.72h-47.15zM1110.13 150.41h15.72v15.72h-15.72zM1157.28 150.41h15.72v15.72h-15.72zM1110.13 166.13h15.72v15.72h-15.72zM1157.28 166.13h15.72v15.72h-15.72zM1110.13 181.84h15.72v15.72h-15.72zM1157.28 181.84h15.72v15.72h-15.72zM1110.13 197.56h15.72v15.72h-15.72zM1157.28 197.56h15.72v15.72h-15.72zM1110.13 213.27h47.15v15.72h-47.15zM1188.71 134.7h15.72v15.72h-15.72zM1235.86 134.7h15.72v15.72h-15.72zM1188.71 150.41h15.72v15.72h-15.72zM1235.86 150.41h15.72v15.72h-15.72zM1204.42 166.13h31.43v15.72h-31.43zM1204.42 181.84h31.43v15.72h-31.43zM1188.71 197.56h15.72v15.72h-15.72zM1235.86 197.56h15.72v15.72h-15.72zM1188.71 213.27h15.72v15.72h-15.72zM1235.86 213.27h15.72v15.72h-15.72z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xE6E6E6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1071.61 278.38A15.71 15.71 0 0 1 1103.03 278.38A15.71 15.71 0 0 1 1071.61 278.38z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00D400FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1060.38 278.38A26.94 26.94 0 0 1 1114.26 278.38A26.94 26.94 0 0 1 1060.38 278.38z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00D40040u, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZDXN4_FRONT_e[] = {
    {ShapeKind::PathData, "M26.64 0h1198.72a26.64 26.64 0 0 1 26.64 26.64v279.72a26.64 26.64 0 0 1 -26.64 26.64h-1198.72a26.64 26.64 0 0 1 -26.64 -26.64v-279.72a26.64 26.64 0 0 1 26.64 -26.64z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB8342AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M29.97 13.32h1192.06a16.65 16.65 0 0 1 16.65 16.65v26.64a16.65 16.65 0 0 1 -16.65 16.65h-1192.06a16.65 16.65 0 0 1 -16.65 -16.65v-26.64a16.65 16.65 0 0 1 16.65 -16.65z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFF1Au, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 299.7h1252v33.3h-1252z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000033u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M18.31 26.64A8.33 8.33 0 0 1 34.97 26.64A8.33 8.33 0 0 1 18.31 26.64zM1217.03 26.64A8.32 8.32 0 0 1 1233.68 26.64A8.32 8.32 0 0 1 1217.03 26.64zM18.31 306.36A8.33 8.33 0 0 1 34.97 306.36A8.33 8.33 0 0 1 18.31 306.36zM1217.03 306.36A8.32 8.32 0 0 1 1233.68 306.36A8.32 8.32 0 0 1 1217.03 306.36z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8C8C8CFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M20.81 25.39h11.66v2.5h-11.66zM1219.53 25.39h11.66v2.5h-11.66zM20.81 305.11h11.66v2.5h-11.66zM1219.53 305.11h11.66v2.5h-11.66z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x404040FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M100.16 159.84A56.61 56.61 0 0 1 213.38 159.84A56.61 56.61 0 0 1 100.16 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M207.72 159.84l-25.47 44.12l-50.95 0l-25.48 -44.12l25.48 -44.12l50.95 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M121.67 159.84A35.1 35.1 0 0 1 191.87 159.84A35.1 35.1 0 0 1 121.67 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M136.39 159.84A20.38 20.38 0 0 1 177.15 159.84A20.38 20.38 0 0 1 136.39 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M155.11 243.09h6.66v6.66h-6.66zM148.45 249.75h13.32v6.66h-13.32zM155.11 256.41h6.66v6.66h-6.66zM155.11 263.07h6.66v6.66h-6.66zM155.11 269.73h6.66v6.66h-6.66zM148.45 276.39h19.98v6.66h-19.98z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M321.17 159.84A56.61 56.61 0 0 1 434.39 159.84A56.61 56.61 0 0 1 321.17 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M428.73 159.84l-25.47 44.12l-50.95 0l-25.48 -44.12l25.48 -44.12l50.95 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M342.68 159.84A35.09 35.09 0 0 1 412.87 159.84A35.09 35.09 0 0 1 342.68 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M357.4 159.84A20.38 20.38 0 0 1 398.16 159.84A20.38 20.38 0 0 1 357.4 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M376.11 243.09h13.32v6.66h-13.32zM369.45 249.75h6.66v6.66h-6.66zM389.43 249.75h6.66v6.66h-6.66zM382.77 256.41h6.66v6.66h-6.66zM376.11 263.07h6.66v6.66h-6.66zM369.45 269.73h6.66v6.66h-6.66zM369.45 276.39h26.64v6.66h-26.64z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M542.17 159.84A56.61 56.61 0 0 1 655.39 159.84A56.61 56.61 0 0 1 542.17 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M649.73 159.84l-25.47 44.12l-50.95 0l-25.48 -44.12l25.48 -44.12l50.95 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M563.69 159.84A35.09 35.09 0 0 1 633.88 159.84A35.09 35.09 0 0 1 563.69 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M578.4 159.84A20.38 20.38 0 0 1 619.16 159.84A20.38 20.38 0 0 1 578.4 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M590.46 243.09h19.98v6.66h-19.98zM610.44 249.75h6.66v6.66h-6.66zM597.12 256.41h13.32v6.66h-13.32zM610.44 263.07h6.66v6.66h-6.66zM610.44 269.73h6.66v6.66h-6.66zM590.46 276.39h19.98v6.66h-19.98z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M763.18 159.84A56.61 56.61 0 0 1 876.4 159.84A56.61 56.61 0 0 1 763.18 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M870.74 159.84l-25.47 44.12l-50.95 0l-25.48 -44.12l25.48 -44.12l50.95 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M784.69 159.84A35.1 35.1 0 0 1 854.89 159.84A35.1 35.1 0 0 1 784.69 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M799.41 159.84A20.38 20.38 0 0 1 840.17 159.84A20.38 20.38 0 0 1 799.41 159.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M824.78 243.09h6.66v6.66h-6.66zM818.12 249.75h13.32v6.66h-13.32zM811.46 256.41h6.66v6.66h-6.66zM824.78 256.41h6.66v6.66h-6.66zM811.46 263.07h26.64v6.66h-26.64zM824.78 269.73h6.66v6.66h-6.66zM824.78 276.39h6.66v6.66h-6.66z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M926.48 99.9h46.62v11.66h-46.62zM961.45 111.55h11.66v11.66h-11.66zM949.79 123.21h11.66v11.66h-11.66zM938.13 134.87h11.66v11.66h-11.66zM926.48 146.52h11.66v11.66h-11.66zM926.48 158.18h46.62v11.66h-46.62zM984.75 99.9h34.97v11.66h-34.97zM984.75 111.55h11.66v11.66h-11.66zM1019.72 111.55h11.66v11.66h-11.66zM984.75 123.21h11.66v11.66h-11.66zM1019.72 123.21h11.66v11.66h-11.66zM984.75 134.87h11.66v11.66h-11.66zM1019.72 134.87h11.66v11.66h-11.66zM984.75 146.52h11.66v11.66h-11.66zM1019.72 146.52h11.66v11.66h-11.66zM984.75 158.18h34.97v11.66h-34.97zM1043.03 99.9h11.66v11.66h-11.66zM1077.99 99.9h11.66v11.66h-11.66zM1043.03 111.55h11.66v11.66h-11.66zM1077.99 111.55h11.66v11.66h-11.66zM1054.68 123.21h23.31v11.66h-23.31zM1054.68 134.87h23.31v11.66h-23.31zM1043.03 146.52h11.66v11.66h-11.66zM1077.99 146.52h11.66v11.66h-11.66zM1043.03 158.18h11.66v11.66h-11.66zM1077.99 158.18h11.66v11.66h-11.66zM1101.31 99.9h11.66v11.66h-11.66zM1136.27 99.9h11.66v11.66h-11.66zM1101.31 111.55h23.31v11.66h-23.31zM1136.27 111.55h11.66v11.66h-11.66zM1101.31 123.21h23.31v11.66h-23.31zM1136.27 123.21h11.66v11.66h-11.66zM1101.31 134.87h11.66v11.66h-11.66zM1124.62 134.87h23.31v11.66h-23.31zM1101.31 146.52h11.66v11.66h-11.66zM1124.62 146.52h23.31v11.66h-23.31zM1101.31 158.18h11.66v11.66h-11.66zM1136.27 158.18h11.66v11.66h-11.66zM1182.89 99.9h11.66v11.66h-11.66zM1171.24 111.55h23.31v11.66h-23.31zM1159.58 123.21h11.66v11.66h-11.66zM1182.89 123.21h11.66v11.66h-11.66zM1159.58 134.87h46.62v11.66h-46.62zM1182.89 146.52h11.66v11.66h-11.66zM1182.89 158.18h11.66v11.66h-11.66z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xE6E6E6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M964.91 206.46A11.65 11.65 0 0 1 988.22 206.46A11.65 11.65 0 0 1 964.91 206.46z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00D400FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M956.58 206.46A19.98 19.98 0 0 1 996.54 206.46A19.98 19.98 0 0 1 956.58 206.46z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00D40040u, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZDXN4V2_e[] = {
    {ShapeKind::PathData, "M24.72 0h1580.56a24.72 24.72 0 0 1 24.72 24.72v259.56a24.72 24.72 0 0 1 -24.72 24.72h-1580.56a24.72 24.72 0 0 1 -24.72 -24.72v-259.56a24.72 24.72 0 0 1 24.72 -24.72z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB8342AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M27.81 12.36h1574.38a15.45 15.45 0 0 1 15.45 15.45v24.72a15.45 15.45 0 0 1 -15.45 15.45h-1574.38a15.45 15.45 0 0 1 -15.45 -15.45v-24.72a15.45 15.45 0 0 1 15.45 -15.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFF1Au, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 278.1h1630v30.9h-1630z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000033u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M16.99 24.72A7.73 7.73 0 0 1 32.45 24.72A7.73 7.73 0 0 1 16.99 24.72zM1597.56 24.72A7.72 7.72 0 0 1 1613 24.72A7.72 7.72 0 0 1 1597.56 24.72zM16.99 284.28A7.73 7.73 0 0 1 32.45 284.28A7.73 7.73 0 0 1 16.99 284.28zM1597.56 284.28A7.72 7.72 0 0 1 1613 284.28A7.72 7.72 0 0 1 1597.56 284.28z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8C8C8CFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M19.31 23.56h10.81v2.32h-10.81zM1599.87 23.56h10.81v2.32h-10.81zM19.31 283.12h10.81v2.32h-10.81zM1599.87 283.12h10.81v2.32h-10.81z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x404040FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M130.4 148.32A52.53 52.53 0 0 1 235.46 148.32A52.53 52.53 0 0 1 130.4 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M230.21 148.32l-23.64 40.94l-47.28 0l-23.63 -40.94l23.63 -40.94l47.28 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M150.36 148.32A32.57 32.57 0 0 1 215.5 148.32A32.57 32.57 0 0 1 150.36 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M164.02 148.32A18.91 18.91 0 0 1 201.84 148.32A18.91 18.91 0 0 1 164.02 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M181.39 225.57h6.18v6.18h-6.18zM175.21 231.75h12.36v6.18h-12.36zM181.39 237.93h6.18v6.18h-6.18zM181.39 244.11h6.18v6.18h-6.18zM181.39 250.29h6.18v6.18h-6.18zM175.21 256.47h18.54v6.18h-18.54z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M432.25 148.32A52.53 52.53 0 0 1 537.31 148.32A52.53 52.53 0 0 1 432.25 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M532.05 148.32l-23.64 40.94l-47.28 0l-23.63 -40.94l23.63 -40.94l47.28 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M452.21 148.32A32.57 32.57 0 0 1 517.35 148.32A32.57 32.57 0 0 1 452.21 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M465.87 148.32A18.91 18.91 0 0 1 503.69 148.32A18.91 18.91 0 0 1 465.87 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M483.23 225.57h12.36v6.18h-12.36zM477.05 231.75h6.18v6.18h-6.18zM495.59 231.75h6.18v6.18h-6.18zM489.41 237.93h6.18v6.18h-6.18zM483.23 244.11h6.18v6.18h-6.18zM477.05 250.29h6.18v6.18h-6.18zM477.05 256.47h24.72v6.18h-24.72z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M734.09 148.32A52.53 52.53 0 0 1 839.15 148.32A52.53 52.53 0 0 1 734.09 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M833.9 148.32l-23.64 40.94l-47.28 0l-23.63 -40.94l23.63 -40.94l47.28 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M754.05 148.32A32.57 32.57 0 0 1 819.19 148.32A32.57 32.57 0 0 1 754.05 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M767.71 148.32A18.91 18.91 0 0 1 805.53 148.32A18.91 18.91 0 0 1 767.71 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M778.9 225.57h18.54v6.18h-18.54zM797.44 231.75h6.18v6.18h-6.18zM785.08 237.93h12.36v6.18h-12.36zM797.44 244.11h6.18v6.18h-6.18zM797.44 250.29h6.18v6.18h-6.18zM778.9 256.47h18.54v6.18h-18.54z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1035.94 148.32A52.53 52.53 0 0 1 1141 148.32A52.53 52.53 0 0 1 1035.94 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1135.75 148.32l-23.64 40.94l-47.28 0l-23.63 -40.94l23.63 -40.94l47.28 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1055.9 148.32A32.57 32.57 0 0 1 1121.04 148.32A32.57 32.57 0 0 1 1055.9 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1069.56 148.32A18.91 18.91 0 0 1 1107.38 148.32A18.91 18.91 0 0 1 1069.56 148.32z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1093.11 225.57h6.18v6.18h-6.18zM1086.93 231.75h12.36v6.18h-12.36zM1080.75 237.93h6.18v6.18h-6.18zM1093.11 237.93h6.18v6.18h-6.18zM1080.75 244.11h24.72v6.18h-24.72zM1093.11 250.29h6.18v6.18h-6.18zM1093.11 256.47h6.18v6.18h-6.18z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1206.2 92.7h43.26v10.82h-43.26zM1238.64 103.52h10.82v10.82h-10.82zM1227.83 114.33h10.82v10.82h-10.82zM1217.02 125.15h10.82v10.82h-10.82zM1206.2 135.96h10.82v10.82h-10.82zM1206.2 146.78h43.26v10.82h-43.26zM1260.28 92.7h32.45v10.82h-32.45zM1260.28 103.52h10.82v10.82h-10.82zM1292.72 103.52h10.82v10.82h-10.82zM1260.28 114.33h10.82v10.82h-10.82zM1292.72 114.33h10.82v10.82h-10.82zM1260.28 125.15h10.82v10.82h-10.82zM1292.72 125.15h10.82v10.82h-10.82zM1260.28 135.96h10.82v10.82h-10.82zM1292.72 135.96h10.82v10.82h-10.82zM1260.28 146.78h32.45v10.82h-32.45zM1314.35 92.7h10.82v10.82h-10.82zM1346.8 92.7h10.82v10.82h-10.82zM1314.35 103.52h10.82v10.82h-10.82zM1346.8 103.52h10.82v10.82h-10.82zM1325.17 114.33h21.63v10.82h-21.63zM1325.17 125.15h21.63v10.82h-21.63zM1314.35 135.96h10.82v10.82h-10.82zM1346.8 135.96h10.82v10.82h-10.82zM1314.35 146.78h10.82v10.82h-10.82zM1346.8 146.78h10.82v10.82h-10.82zM1368.43 92.7h10.82v10.82h-10.82zM1400.87 92.7h10.82v10.82h-10.82zM1368.43 103.52h21.63v10.82h-21.63zM1400.87 103.52h10.82v10.82h-10.82zM1368.43 114.33h21.63v10.82h-21.63zM1400.87 114.33h10.82v10.82h-10.82zM1368.43 125.15h10.82v10.82h-10.82zM1390.06 125.15h21.63v10.82h-21.63zM1368.43 135.96h10.82v10.82h-10.82zM1390.06 135.96h21.63v10.82h-21.63zM1368.43 146.78h10.82v10.82h-10.82zM1400.87 146.78h10.82v10.82h-10.82zM1444.13 92.7h10.82v10.82h-10.82zM1433.32 103.52h21.63v10.82h-21.63zM1422.5 114.33h10.82v10.82h-10.82zM1444.13 114.33h10.82v10.82h-10.82zM1422.5 125.15h43.26v10.82h-43.26zM1444.13 135.96h10.82v10.82h-10.82zM1444.13 146.78h10.82v10.82h-10.82z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xE6E6E6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1260.59 191.58A10.81 10.81 0 0 1 1282.22 191.58A10.81 10.81 0 0 1 1260.59 191.58z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00D400FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1252.86 191.58A18.54 18.54 0 0 1 1289.94 191.58A18.54 18.54 0 0 1 1252.86 191.58z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00D40040u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1449.85 169.95h83.2a15.45 15.45 0 0 1 15.45 15.45v12.36a15.45 15.45 0 0 1 -15.45 15.45h-83.2a15.45 15.45 0 0 1 -15.45 -15.45v-12.36a15.45 15.45 0 0 1 15.45 -15.45z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB3B3B3FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1459.97 182.31h62.96a9.27 9.27 0 0 1 9.27 9.27v0a9.27 9.27 0 0 1 -9.27 9.27h-62.96a9.27 9.27 0 0 1 -9.27 -9.27v0a9.27 9.27 0 0 1 9.27 -9.27z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1434.4 241.02h6.18v6.18h-6.18zM1459.12 241.02h6.18v6.18h-6.18zM1434.4 247.2h6.18v6.18h-6.18zM1459.12 247.2h6.18v6.18h-6.18zM1434.4 253.38h6.18v6.18h-6.18zM1459.12 253.38h6.18v6.18h-6.18zM1440.58 259.56h6.18v6.18h-6.18zM1452.94 259.56h6.18v6.18h-6.18zM1440.58 265.74h6.18v6.18h-6.18zM1452.94 265.74h6.18v6.18h-6.18zM1446.76 271.92h6.18v6.18h-6.18zM1477.66 241.02h12.36v6.18h-12.36zM1471.48 247.2h6.18v6.18h-6.18zM1490.02 247.2h6.18v6.18h-6.18zM1483.84 253.38h6.18v6.18h-6.18zM1477.66 259.56h6.18v6.18h-6.18zM1471.48 265.74h6.18v6.18h-6.18zM1471.48 271.92h24.72v6.18h-24.72z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFB380FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZDXN4_BACK_e[] = {
    {ShapeKind::PathData, "M18 0h740a18 18 0 0 1 18 18v195a18 18 0 0 1 -18 18h-740a18 18 0 0 1 -18 -18v-195a18 18 0 0 1 18 -18z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB8342AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M21 9h734a12 12 0 0 1 12 12v16a12 12 0 0 1 -12 12h-734a12 12 0 0 1 -12 -12v-16a12 12 0 0 1 12 -12z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFF1Au, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M12 18A6 6 0 0 1 24 18A6 6 0 0 1 12 18zM752 18A6 6 0 0 1 764 18A6 6 0 0 1 752 18zM12 213A6 6 0 0 1 24 213A6 6 0 0 1 12 213zM752 213A6 6 0 0 1 764 213A6 6 0 0 1 752 213z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8C8C8CFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M13.8 17.1h8.4v1.8h-8.4zM753.8 17.1h8.4v1.8h-8.4zM13.8 212.1h8.4v1.8h-8.4zM753.8 212.1h8.4v1.8h-8.4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x404040FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M98 70h94a8 8 0 0 1 8 8v84a8 8 0 0 1 -8 8h-94a8 8 0 0 1 -8 -8v-84a8 8 0 0 1 8 -8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB3B3B3FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M105 85l80 0l0 55l-15 15l-50 0l-15 -15z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M125 105h40v25h-40z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xE6E6E6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M116 186h6v6h-6zM134 186h6v6h-6zM116 192h6v6h-6zM134 192h6v6h-6zM116 198h6v6h-6zM134 198h6v6h-6zM116 204h6v6h-6zM134 204h6v6h-6zM116 210h6v6h-6zM134 210h6v6h-6zM122 216h12v6h-12zM152 186h18v6h-18zM146 192h6v6h-6zM152 198h12v6h-12zM164 204h6v6h-6zM164 210h6v6h-6zM146 216h18v6h-18zM176 186h18v6h-18zM176 192h6v6h-6zM194 192h6v6h-6zM176 198h18v6h-18zM176 204h6v6h-6zM194 204h6v6h-6zM176 210h6v6h-6zM194 210h6v6h-6zM176 216h18v6h-18z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M338 115A62 62 0 0 1 462 115A62 62 0 0 1 338 115z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M350 115A50 50 0 0 1 450 115A50 50 0 0 1 350 115z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M363 115A5 5 0 0 1 373 115A5 5 0 0 1 363 115zM372.37 92.37A5 5 0 0 1 382.37 92.37A5 5 0 0 1 372.37 92.37zM395 83A5 5 0 0 1 405 83A5 5 0 0 1 395 83zM417.63 92.37A5 5 0 0 1 427.63 92.37A5 5 0 0 1 417.63 92.37zM427 115A5 5 0 0 1 437 115A5 5 0 0 1 427 115zM394 150h12v14h-12z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M361 186h12v6h-12zM355 192h6v6h-6zM373 192h6v6h-6zM355 198h6v6h-6zM373 198h6v6h-6zM355 204h6v6h-6zM373 204h6v6h-6zM355 210h6v6h-6zM373 210h6v6h-6zM361 216h12v6h-12zM385 186h6v6h-6zM403 186h6v6h-6zM385 192h6v6h-6zM403 192h6v6h-6zM385 198h6v6h-6zM403 198h6v6h-6zM385 204h6v6h-6zM403 204h6v6h-6zM385 210h6v6h-6zM403 210h6v6h-6zM391 216h12v6h-12zM415 186h30v6h-30zM427 192h6v6h-6zM427 198h6v6h-6zM427 204h6v6h-6zM427 210h6v6h-6zM427 216h6v6h-6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M538 115A62 62 0 0 1 662 115A62 62 0 0 1 538 115z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M550 115A50 50 0 0 1 650 115A50 50 0 0 1 550 115z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M563 115A5 5 0 0 1 573 115A5 5 0 0 1 563 115zM572.37 92.37A5 5 0 0 1 582.37 92.37A5 5 0 0 1 572.37 92.37zM595 83A5 5 0 0 1 605 83A5 5 0 0 1 595 83zM617.63 92.37A5 5 0 0 1 627.63 92.37A5 5 0 0 1 617.63 92.37zM627 115A5 5 0 0 1 637 115A5 5 0 0 1 627 115zM594 150h12v14h-12z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M576 186h18v6h-18zM582 192h6v6h-6zM582 198h6v6h-6zM582 204h6v6h-6zM582 210h6v6h-6zM576 216h18v6h-18zM600 186h6v6h-6zM618 186h6v6h-6zM600 192h12v6h-12zM618 192h6v6h-6zM600 198h12v6h-12zM618 198h6v6h-6zM600 204h6v6h-6zM612 204h12v6h-12zM600 210h6v6h-6zM612 210h12v6h-12zM600 216h6v6h-6zM618 216h6v6h-6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M455 16h5v5h-5zM475 16h5v5h-5zM455 21h10v5h-10zM470 21h10v5h-10zM455 26h5v5h-5zM465 26h5v5h-5zM475 26h5v5h-5zM455 31h5v5h-5zM475 31h5v5h-5zM455 36h5v5h-5zM475 36h5v5h-5zM455 41h5v5h-5zM475 41h5v5h-5zM485 16h15v5h-15zM490 21h5v5h-5zM490 26h5v5h-5zM490 31h5v5h-5zM490 36h5v5h-5zM485 41h15v5h-15zM505 16h15v5h-15zM505 21h5v5h-5zM520 21h5v5h-5zM505 26h5v5h-5zM520 26h5v5h-5zM505 31h5v5h-5zM520 31h5v5h-5zM505 36h5v5h-5zM520 36h5v5h-5zM505 41h15v5h-15zM530 16h15v5h-15zM535 21h5v5h-5zM535 26h5v5h-5zM535 31h5v5h-5zM535 36h5v5h-5zM530 41h15v5h-15z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M708 115A12 12 0 0 1 732 115A12 12 0 0 1 708 115z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF3030FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZDXN4_WIRING_e[] = {
    {ShapeKind::PathData, "M6 25h48a6 6 0 0 1 6 6v38a6 6 0 0 1 -6 6h-48a6 6 0 0 1 -6 -6v-38a6 6 0 0 1 6 -6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x800000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M7 28h46a4 4 0 0 1 4 4v6a4 4 0 0 1 -4 4h-46a4 4 0 0 1 -4 -4v-6a4 4 0 0 1 4 -4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF555540u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M8 60A4 4 0 0 1 16 60A4 4 0 0 1 8 60z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF8080FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M12 61.25l68 0l0 -2.5l-68 0zM81.25 60l0 -52l-2.5 0l0 52zM80 9.25l95 0l0 -2.5l-95 0zM78.75 60A1.25 1.25 0 0 0 81.25 60A1.25 1.25 0 0 0 78.75 60zM78.75 8A1.25 1.25 0 0 0 81.25 8A1.25 1.25 0 0 0 78.75 8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD40000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M179 1h24a4 4 0 0 1 4 4v6a4 4 0 0 1 -4 4h-24a4 4 0 0 1 -4 -4v-6a4 4 0 0 1 4 -4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF2A2AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M168 5h8v6h-8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xAA0000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M20 60A4 4 0 0 1 28 60A4 4 0 0 1 20 60z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF8080FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M24 61.25l62 0l0 -2.5l-62 0zM87.25 60l0 -23.7l-2.5 0l0 23.7zM86 37.55l89 0l0 -2.5l-89 0zM84.75 60A1.25 1.25 0 0 0 87.25 60A1.25 1.25 0 0 0 84.75 60zM84.75 36.3A1.25 1.25 0 0 0 87.25 36.3A1.25 1.25 0 0 0 84.75 36.3z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD40000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M179 29.3h24a4 4 0 0 1 4 4v6a4 4 0 0 1 -4 4h-24a4 4 0 0 1 -4 -4v-6a4 4 0 0 1 4 -4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF2A2AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M168 33.3h8v6h-8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xAA0000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M32 60A4 4 0 0 1 40 60A4 4 0 0 1 32 60z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF8080FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M36 61.25l56 0l0 -2.5l-56 0zM90.75 60l0 4.6l2.5 0l0 -4.6zM92 65.85l83 0l0 -2.5l-83 0zM90.75 60A1.25 1.25 0 0 0 93.25 60A1.25 1.25 0 0 0 90.75 60zM90.75 64.6A1.25 1.25 0 0 0 93.25 64.6A1.25 1.25 0 0 0 90.75 64.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD40000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M179 57.6h24a4 4 0 0 1 4 4v6a4 4 0 0 1 -4 4h-24a4 4 0 0 1 -4 -4v-6a4 4 0 0 1 4 -4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF2A2AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M168 61.6h8v6h-8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xAA0000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M44 60A4 4 0 0 1 52 60A4 4 0 0 1 44 60z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF8080FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M48 61.25l50 0l0 -2.5l-50 0zM96.75 60l0 32.9l2.5 0l0 -32.9zM98 94.15l77 0l0 -2.5l-77 0zM96.75 60A1.25 1.25 0 0 0 99.25 60A1.25 1.25 0 0 0 96.75 60zM96.75 92.9A1.25 1.25 0 0 0 99.25 92.9A1.25 1.25 0 0 0 96.75 92.9z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD40000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M179 85.9h24a4 4 0 0 1 4 4v6a4 4 0 0 1 -4 4h-24a4 4 0 0 1 -4 -4v-6a4 4 0 0 1 4 -4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFF2A2AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M168 89.9h8v6h-8z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xAA0000FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_Keyboard_e[] = {
    {ShapeKind::PathData, "M13.91 0h1285.53a13.91 13.91 0 0 1 13.91 13.91v367.56a13.91 13.91 0 0 1 -13.91 13.91h-1285.53a13.91 13.91 0 0 1 -13.91 -13.91v-367.56a13.91 13.91 0 0 1 13.91 -13.91z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, "back", nullptr, nullptr},
    {ShapeKind::PathData, "M1082.96 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k83", "Num,Lock", nullptr},
    {ShapeKind::PathData, "M1138.61 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k84", "/", nullptr},
    {ShapeKind::PathData, "M1194.26 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k85", "*", nullptr},
    {ShapeKind::PathData, "M1249.91 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k86", "-", nullptr},
    {ShapeKind::PathData, "M1082.96 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k95", "7", nullptr},
    {ShapeKind::PathData, "M1138.61 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k96", "8", nullptr},
    {ShapeKind::PathData, "M1194.26 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k97", "9", nullptr},
    {ShapeKind::PathData, "M1249.91 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v93.49a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-93.49a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k87", "+", nullptr},
    {ShapeKind::PathData, "M1082.96 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k92", "4", nullptr},
    {ShapeKind::PathData, "M1138.61 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k93", "5", nullptr},
    {ShapeKind::PathData, "M1194.26 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k94", "6", nullptr},
    {ShapeKind::PathData, "M1082.96 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k89", "1", nullptr},
    {ShapeKind::PathData, "M1138.61 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k90", "2", nullptr},
    {ShapeKind::PathData, "M1194.26 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k91", "3", nullptr},
    {ShapeKind::PathData, "M1249.91 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v93.49a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-93.49a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k88", "Enter", nullptr},
    {ShapeKind::PathData, "M1082.96 325h93.49a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-93.49a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k98", "0", nullptr},
    {ShapeKind::PathData, "M1194.26 325h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x575757FFu, "k99", ".", nullptr},
    {ShapeKind::PathData, "M25.6 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k41", "Esc", nullptr},
    {ShapeKind::PathData, "M136.9 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k58", "F1", nullptr},
    {ShapeKind::PathData, "M192.55 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k59", "F2", nullptr},
    {ShapeKind::PathData, "M248.2 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k60", "F3", nullptr},
    {ShapeKind::PathData, "M303.85 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k61", "F4", nullptr},
    {ShapeKind::PathData, "M387.33 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k62", "F5", nullptr},
    {ShapeKind::PathData, "M442.98 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k63", "F6", nullptr},
    {ShapeKind::PathData, "M498.63 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k64", "F7", nullptr},
    {ShapeKind::PathData, "M554.28 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k65", "F8", nullptr},
    {ShapeKind::PathData, "M637.76 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k66", "F9", nullptr},
    {ShapeKind::PathData, "M693.41 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k67", "F10", nullptr},
    {ShapeKind::PathData, "M749.06 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k68", "F11", nullptr},
    {ShapeKind::PathData, "M804.71 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k69", "F12", nullptr},
    {ShapeKind::PathData, "M888.18 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k70", "Prt ,Scrn", nullptr},
    {ShapeKind::PathData, "M943.83 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k71", "Scroll,Lock", nullptr},
    {ShapeKind::PathData, "M999.48 18.92h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k72", "Pause, Break", nullptr},
    {ShapeKind::PathData, "M888.18 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k73", "Ins", nullptr},
    {ShapeKind::PathData, "M943.83 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k74", "Home", nullptr},
    {ShapeKind::PathData, "M999.48 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k75", "Page,Up", nullptr},
    {ShapeKind::PathData, "M888.18 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k76", "Del", nullptr},
    {ShapeKind::PathData, "M943.83 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k77", "End", nullptr},
    {ShapeKind::PathData, "M999.48 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k78", "Page, Down", nullptr},
    {ShapeKind::PathData, "M943.83 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k82", "Up", nullptr},
    {ShapeKind::PathData, "M888.18 325h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k80", "Left", nullptr},
    {ShapeKind::PathData, "M943.83 325h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k81", "Down", nullptr},
    {ShapeKind::PathData, "M999.48 325h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xBFBFBFFFu, "k79", "Right", nullptr},
    {ShapeKind::PathData, "M25.6 325h51.76a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-51.76a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "m1", "Ctrl", nullptr},
    {ShapeKind::PathData, "M95.16 325h51.76a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-51.76a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "m8", "Win", nullptr},
    {ShapeKind::PathData, "M164.73 325h51.76a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-51.76a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "m4", "Alt", nullptr},
    {ShapeKind::PathData, "M582.11 325h51.76a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-51.76a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "m40", "Alt", nullptr},
    {ShapeKind::PathData, "M651.67 325h51.76a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-51.76a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "m80", "Win", nullptr},
    {ShapeKind::PathData, "M721.23 325h51.76a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-51.76a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "m9", "Meta", nullptr},
    {ShapeKind::PathData, "M790.79 325h51.76a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-51.76a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "m10", "Ctrl", nullptr},
    {ShapeKind::PathData, "M234.29 325h330.01a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-330.01a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k44", "Space", nullptr},
    {ShapeKind::PathData, "M25.6 269.35h107.41a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-107.41a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "m2", "Shift", nullptr},
    {ShapeKind::PathData, "M150.81 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k29", "Z", nullptr},
    {ShapeKind::PathData, "M206.46 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k27", "X", nullptr},
    {ShapeKind::PathData, "M262.11 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k6", "C", nullptr},
    {ShapeKind::PathData, "M317.76 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k25", "V", nullptr},
    {ShapeKind::PathData, "M373.42 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k5", "B", nullptr},
    {ShapeKind::PathData, "M429.07 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k17", "N", nullptr},
    {ShapeKind::PathData, "M484.72 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k16", "M", nullptr},
    {ShapeKind::PathData, "M596.02 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k55", ">,.", nullptr},
    {ShapeKind::PathData, "M540.37 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k54", "<,,", nullptr},
    {ShapeKind::PathData, "M651.67 269.35h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k56", "?,/", nullptr},
    {ShapeKind::PathData, "M707.32 269.35h135.23a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-135.23a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "m20", "Shift", nullptr},
    {ShapeKind::PathData, "M122.99 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k4", "A", nullptr},
    {ShapeKind::PathData, "M178.64 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k22", "S", nullptr},
    {ShapeKind::PathData, "M234.29 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k7", "D", nullptr},
    {ShapeKind::PathData, "M289.94 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k9", "F", nullptr},
    {ShapeKind::PathData, "M345.59 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k10", "G", nullptr},
    {ShapeKind::PathData, "M401.24 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k11", "H", nullptr},
    {ShapeKind::PathData, "M456.89 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k13", "J", nullptr},
    {ShapeKind::PathData, "M512.54 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k14", "K", nullptr},
    {ShapeKind::PathData, "M568.19 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k15", "L", nullptr},
    {ShapeKind::PathData, "M623.84 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k51", ":,;", nullptr},
    {ShapeKind::PathData, "M679.49 213.7h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k52", "\",'", nullptr},
    {ShapeKind::PathData, "M25.6 213.7h79.58a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-79.58a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k57", "Caps", nullptr},
    {ShapeKind::PathData, "M735.14 213.7h107.41a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-107.41a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k40", "Enter", nullptr},
    {ShapeKind::PathData, "M25.6 158.05h65.67a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-65.67a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k43", "Tab", nullptr},
    {ShapeKind::PathData, "M109.08 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k20", "Q", nullptr},
    {ShapeKind::PathData, "M164.73 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k26", "W", nullptr},
    {ShapeKind::PathData, "M220.38 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k8", "E", nullptr},
    {ShapeKind::PathData, "M276.03 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k21", "R", nullptr},
    {ShapeKind::PathData, "M331.68 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k23", "T", nullptr},
    {ShapeKind::PathData, "M387.33 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k28", "Y", nullptr},
    {ShapeKind::PathData, "M442.98 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k24", "U", nullptr},
    {ShapeKind::PathData, "M498.63 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k12", "I", nullptr},
    {ShapeKind::PathData, "M554.28 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k18", "O", nullptr},
    {ShapeKind::PathData, "M665.58 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k47", "{,[", nullptr},
    {ShapeKind::PathData, "M609.93 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k19", "P", nullptr},
    {ShapeKind::PathData, "M721.23 158.05h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k48", "},]", nullptr},
    {ShapeKind::PathData, "M25.6 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k53", "~,`", nullptr},
    {ShapeKind::PathData, "M81.25 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k30", "!,1", nullptr},
    {ShapeKind::PathData, "M136.9 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k31", "@,2", nullptr},
    {ShapeKind::PathData, "M192.55 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k32", "#,3", nullptr},
    {ShapeKind::PathData, "M248.2 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k33", "$,4", nullptr},
    {ShapeKind::PathData, "M303.85 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k34", "%,5", nullptr},
    {ShapeKind::PathData, "M359.5 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k35", "^,6", nullptr},
    {ShapeKind::PathData, "M415.15 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k36", "&,7", nullptr},
    {ShapeKind::PathData, "M470.8 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k37", "*,8", nullptr},
    {ShapeKind::PathData, "M582.11 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k39", "),0", nullptr},
    {ShapeKind::PathData, "M526.45 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k38", "(,9", nullptr},
    {ShapeKind::PathData, "M637.76 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k45", "_,-", nullptr},
    {ShapeKind::PathData, "M693.41 102.4h37.84a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-37.84a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k46", "+,=", nullptr},
    {ShapeKind::PathData, "M749.06 102.4h93.49a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-93.49a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k42", "Back", nullptr},
    {ShapeKind::PathData, "M776.88 158.05h65.67a6.68 6.68 0 0 1 6.68 6.68v37.84a6.68 6.68 0 0 1 -6.68 6.68h-65.67a6.68 6.68 0 0 1 -6.68 -6.68v-37.84a6.68 6.68 0 0 1 6.68 -6.68z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, "k49", "|,\\", nullptr},
};

const GradientData kSVG_NORD_TRIPPLE_BASE_g[] = {
    {"linearGradient4919", false, 0x232323FFu, 0x282828D1u, -322.54f, -481.34f, 206.98f, 173.08f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient7149", false, 0x6F6F6FFFu, 0x59595AFFu, 142.26f, 62.75f, 40.95f, 33.12f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient9233", false, 0x545455FFu, 0x3B3B3BFFu, 155.16f, 50.2f, 83.2f, 77.15f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient10840", false, 0x000000FFu, 0x00000000u, 107.58f, 107.58f, 64.25f, 75.02f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
};
const ElementData kSVG_NORD_TRIPPLE_BASE_e[] = {
    {ShapeKind::PathData, "M49.2 31.87L186.4 31.87 199.6 43.2 201.01 63 201.01 86.16C201.01 88.369 199.219 90.16 197.01 90.16L39.69 90.16C37.481 90.16 35.69 88.369 35.69 86.16L35.69 63 37.1 43.2Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M49.6 43.02L186.2 43.02 189.5 63.1 46.3 63.1Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, "linearGradient4919"},
    {ShapeKind::PathData, "M52.4 31.96L183.2 31.96 186.4 41.83 49.2 41.83Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, "linearGradient7149"},
    {ShapeKind::PathData, "M40.43 63.38L196.43 63.38C198.087 63.38 199.43 64.723 199.43 66.38L199.43 82.31C199.43 83.967 198.087 85.31 196.43 85.31L40.43 85.31C38.773 85.31 37.43 83.967 37.43 82.31L37.43 66.38C37.43 64.723 38.773 63.38 40.43 63.38Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, "linearGradient9233"},
    {ShapeKind::PathData, "M45.86 62.82L190.26 62.82 189 75.09 47.1 75.09Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, "linearGradient10840"},
};

const GradientData kSVG_NORD_TRIPPLE_UP_g[] = {
    {"radialGradient2532", true, 0x000000FFu, 0x00000000u, 0.0f, 0.0f, 0.0f, 0.0f, 115.8f, 61.6f, 12.89f, {1.0f, 0.0f, 0.0f, 2.082f, 0.0f, -64.76f}},
};
const ElementData kSVG_NORD_TRIPPLE_UP_e[] = {
    {ShapeKind::Rectangle, nullptr, {102.9f, 63.25f, 25.789999999999992f, 24.049999999999997f}, 0xFFFFFFFFu, nullptr, nullptr, "radialGradient2532"},
    {ShapeKind::PathData, "M108.41 45.2L123.21 45.2C124.646 45.2 125.81 46.364 125.81 47.8L125.81 65.72C125.81 66.272 125.362 66.72 124.81 66.72L106.81 66.72C106.258 66.72 105.81 66.272 105.81 65.72L105.81 47.8C105.81 46.364 106.974 45.2 108.41 45.2Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x090909FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M109.06 45.38L123.5 45.38C124.936 45.38 126.1 46.544 126.1 47.98L126.1 65.63C126.1 66.182 125.652 66.63 125.1 66.63L107.46 66.63C106.908 66.63 106.46 66.182 106.46 65.63L106.46 47.98C106.46 46.544 107.624 45.38 109.06 45.38Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3C3C3CFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M111.32 46.14L121.89 46.14C123.105 46.14 124.09 47.125 124.09 48.34L124.09 58.73C124.09 59.282 123.642 59.73 123.09 59.73L110.12 59.73C109.568 59.73 109.12 59.282 109.12 58.73L109.12 48.34C109.12 47.125 110.105 46.14 111.32 46.14Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xE0E0E0FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M110.8 59.55L120.5 59.55C121.273 59.55 121.9 60.177 121.9 60.95L121.9 62.83C121.9 63.603 121.273 64.23 120.5 64.23L110.8 64.23C110.027 64.23 109.4 63.603 109.4 62.83L109.4 60.95C109.4 60.177 110.027 59.55 110.8 59.55Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8E8E8EFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M116.97 62.54C116.97 61.8 117.939 61.2 119.135 61.2 120.331 61.2 121.3 61.8 121.3 62.54 121.3 63.28 120.331 63.88 119.135 63.88 117.939 63.88 116.97 63.28 116.97 62.54Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xF2F2F2FFu, nullptr, nullptr, nullptr},
};

const GradientData kSVG_NORD_TRIPPLE_DOWN_g[] = {
    {"linearGradient19287", false, 0x191919FFu, 0x00000000u, 109.11f, 104.71f, 74.96f, 75.32f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient19289", false, 0x191919FFu, 0x00000000u, 123.58f, 128.04f, 75.28f, 75.58f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
};
const ElementData kSVG_NORD_TRIPPLE_DOWN_e[] = {
    {ShapeKind::PathData, "M108.2 63.18L118.47 63.18 118.47 84.81 100.79 84.81Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, "linearGradient19287"},
    {ShapeKind::PathData, "M114.85 63.28L125.1 63.28 132.53 84.81 114.85 84.81Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, "linearGradient19289"},
    {ShapeKind::PathData, "M108.46 44.88L123.33 44.88C124.766 44.88 125.93 46.044 125.93 47.48L125.93 65.48C125.93 66.032 125.482 66.48 124.93 66.48L106.86 66.48C106.308 66.48 105.86 66.032 105.86 65.48L105.86 47.48C105.86 46.044 107.024 44.88 108.46 44.88Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x090909FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M109.68 47.4L122.64 47.4C124.076 47.4 125.24 48.564 125.24 50L125.24 73.91C125.24 74.462 124.792 74.91 124.24 74.91L108.08 74.91C107.528 74.91 107.08 74.462 107.08 73.91L107.08 50C107.08 48.564 108.244 47.4 109.68 47.4Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3C3C3CFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M111.2 48.37L121.66 48.37C122.875 48.37 123.86 49.355 123.86 50.57L123.86 66.81C123.86 67.362 123.412 67.81 122.86 67.81L110 67.81C109.448 67.81 109 67.362 109 66.81L109 50.57C109 49.355 109.985 48.37 111.2 48.37Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xE0E0E0FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M110.72 67.62L121.09 67.62C121.863 67.62 122.49 68.247 122.49 69.02L122.49 71.52C122.49 72.293 121.863 72.92 121.09 72.92L110.72 72.92C109.947 72.92 109.32 72.293 109.32 71.52L109.32 69.02C109.32 68.247 109.947 67.62 110.72 67.62Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8E8E8EFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M116.86 71C116.86 70.155 117.834 69.47 119.035 69.47 120.236 69.47 121.21 70.155 121.21 71 121.21 71.845 120.236 72.53 119.035 72.53 117.834 72.53 116.86 71.845 116.86 71Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xF2F2F2FFu, nullptr, nullptr, nullptr},
};

const GradientData kSVG_SWITCH_BODY_g[] = {
    {"linearGradient15823", false, 0x6E6E6EFFu, 0x383838FFu, 483.6f, 486.9f, 182.76f, 178.46f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient15831", false, 0x525252FFu, 0x777777FFu, 464.8f, 464.2f, 180.16f, 181.76f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient15839", false, 0xB5B5B5FFu, 0xD6D6D6FFu, 461.5f, 487.4f, 178.56f, 178.56f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient70099", false, 0x303030FFu, 0x30303000u, 467.9f, 474.2f, 171.5f, 171.5f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient70103", false, 0x353535FFu, 0x35353500u, 480.7f, 476.1f, 171.5f, 171.5f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient71841", false, 0x575757FFu, 0x9E9E9E00u, 464.9f, 473.0f, 177.5f, 177.5f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient73317", false, 0x2B2B2BFFu, 0x30303000u, 483.9f, 476.4f, 177.5f, 177.5f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient73403", false, 0xC2C2C2FFu, 0x30303000u, 483.8f, 481.3f, 177.4f, 177.4f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"radialGradient14721", true, 0xE4E4E4FFu, 0xD9D9D900u, 0.0f, 0.0f, 0.0f, 0.0f, 474.4f, 176.3f, 4.021f, {1.0f, 0.0f, 0.0f, 0.4672f, 0.0f, 93.94f}},
    {"radialGradient15849", true, 0x0000004Cu, 0x00000000u, 0.0f, 0.0f, 0.0f, 0.0f, 463.0f, 183.4f, 5.624f, {1.0f, 0.0f, 0.0f, 2.147f, 0.0f, -210.4f}},
    {"radialGradient15863", true, 0x4F4F4F8Cu, 0x46464600u, 0.0f, 0.0f, 0.0f, 0.0f, 474.4f, 185.9f, 8.009f, {1.0f, 0.0f, 0.0f, 1.41f, 0.0f, -76.16f}},
    {"radialGradient18300", true, 0xC9C9C9FFu, 0xBDBDBD00u, 0.0f, 0.0f, 0.0f, 0.0f, 474.5f, 180.3f, 5.565f, {1.0f, 0.0f, 0.0f, 0.1732f, 0.0f, 149.0f}},
};
const ElementData kSVG_SWITCH_BODY_e[] = {
    {ShapeKind::Ellipse, nullptr, {474.5f, 179.2f, 13.24f, 6.61f}, 0xB5B5B5FFu, nullptr, nullptr, nullptr},
    {ShapeKind::Ellipse, nullptr, {474.4f, 166.2f, 6.54f, 2.85f}, 0xB9B9B9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M461.44 178.6L467.9 174.7 480.9 174.7 487.39 178.6 480.9 182.51 467.9 182.51Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB9B9B9FFu, nullptr, nullptr, "linearGradient15839"},
    {ShapeKind::Ellipse, nullptr, {474.4f, 173.7f, 9.5f, 4.36f}, 0xAAAAAAFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M467.9 166.4L480.93 166.4 480.93 173.7C480.93 175.274 478.013 176.55 474.415 176.55 470.817 176.55 467.9 175.274 467.9 173.7L467.9 166.4Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x2E2E2EFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M461.46 178.6L467.86 182.51 467.86 184.58 461.46 180.9Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x2E2E2EFFu, nullptr, nullptr, "linearGradient15831"},
    {ShapeKind::PathData, "M467.84 182.51L480.88 182.51 480.88 184.88 467.84 184.88Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA2A2A2FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M464.86 173.76C464.86 176.135 469.149 178.06 474.44 178.06 479.731 178.06 484.02 176.135 484.02 173.76L484.02 177C484.02 179.347 479.731 181.25 474.44 181.25 469.149 181.25 464.86 179.347 464.86 177L464.86 173.76Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x949494FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M480.9 182.51L487.36 178.6 487.36 180.9 480.9 184.59Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x949494FFu, nullptr, nullptr, "linearGradient15823"},
    {ShapeKind::PathData, "M467.9 166.4L480.93 166.4 480.93 173.7C480.93 175.274 478.013 176.55 474.415 176.55 470.817 176.55 467.9 175.274 467.9 173.7L467.9 166.4ZM468.5 168.7C468.5 170.081 471.148 171.2 474.415 171.2 477.682 171.2 480.33 170.081 480.33 168.2 480.33 169.581 477.682 170.7 474.415 170.7 471.148 170.7 468.5 169.581 468.5 168.2ZM468.5 170.4C468.5 171.781 471.148 172.9 474.415 172.9 477.682 172.9 480.33 171.781 480.33 169.9 480.33 171.281 477.682 172.4 474.415 172.4 471.148 172.4 468.5 171.281 468.5 169.9ZM468.5 172.1C468.5 173.481 471.148 174.6 474.415 174.6 477.682 174.6 480.33 173.481 480.33 171.6 480.33 172.981 477.682 174.1 474.415 174.1 471.148 174.1 468.5 172.981 468.5 171.6Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xC3C3C3FFu, nullptr, nullptr, nullptr},
    {ShapeKind::Ellipse, nullptr, {474.3f, 182.2f, 2.69f, 0.16f}, 0xD3D3D3FFu, nullptr, nullptr, nullptr},
    {ShapeKind::Ellipse, nullptr, {474.3f, 184.7f, 5.69f, 0.85f}, 0xC8C8C8FFu, nullptr, nullptr, nullptr},
    {ShapeKind::Ellipse, nullptr, {474.2f, 184.7f, 6.03f, 0.26f}, 0xA2A2A2FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M450.506 197.868C448.772 194.112 451.017 187.191 455.52 182.409 460.023 177.628 465.08 176.796 466.814 180.552 468.548 184.308 466.303 191.229 461.8 196.011 457.297 200.792 452.24 201.624 450.506 197.868Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA2A2A2FFu, nullptr, nullptr, "radialGradient15849"},
    {ShapeKind::PathData, "M465.6 197.617C464.717 194.018 467.578 189.17 471.991 186.789 476.403 184.407 480.697 185.394 481.58 188.993 482.463 192.592 479.602 197.44 475.189 199.821 470.777 202.203 466.483 201.216 465.6 197.617Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA2A2A2FFu, nullptr, nullptr, "radialGradient15863"},
    {ShapeKind::PathData, "M467.9 166.4L480.93 166.4 480.93 173.7C480.93 175.274 478.013 176.55 474.415 176.55 470.817 176.55 467.9 175.274 467.9 173.7L467.9 166.4Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA2A2A2FFu, nullptr, nullptr, "linearGradient70103"},
    {ShapeKind::PathData, "M467.9 166.4L480.93 166.4 480.93 173.7C480.93 175.274 478.013 176.55 474.415 176.55 470.817 176.55 467.9 175.274 467.9 173.7L467.9 166.4Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA2A2A2FFu, nullptr, nullptr, "linearGradient70099"},
    {ShapeKind::PathData, "M464.86 173.76C464.86 176.135 469.149 178.06 474.44 178.06 479.731 178.06 484.02 176.135 484.02 173.76L484.02 177C484.02 179.347 479.731 181.25 474.44 181.25 469.149 181.25 464.86 179.347 464.86 177L464.86 173.76Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA2A2A2FFu, nullptr, nullptr, "linearGradient73317"},
    {ShapeKind::PathData, "M464.86 173.76C464.86 176.135 469.149 178.06 474.44 178.06 479.731 178.06 484.02 176.135 484.02 173.76L484.02 177C484.02 179.347 479.731 181.25 474.44 181.25 469.149 181.25 464.86 179.347 464.86 177L464.86 173.76Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA2A2A2FFu, nullptr, nullptr, "linearGradient71841"},
    {ShapeKind::Ellipse, nullptr, {474.5f, 180.2f, 5.57f, 0.94f}, 0xA2A2A2FFu, nullptr, nullptr, "radialGradient18300"},
    {ShapeKind::PathData, "M464.86 173.76C464.86 176.135 469.149 178.06 474.44 178.06 479.731 178.06 484.02 176.135 484.02 173.76L484.02 177C484.02 179.347 479.731 181.25 474.44 181.25 469.149 181.25 464.86 179.347 464.86 177L464.86 173.76Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA2A2A2FFu, nullptr, nullptr, "linearGradient73403"},
    {ShapeKind::Ellipse, nullptr, {474.6f, 175.9f, 4.02f, 2.7f}, 0xA2A2A2FFu, nullptr, nullptr, "radialGradient14721"},
};

const GradientData kSVG_SWITCH_BUTTON_g[] = {
    {"linearGradient75244", false, 0x2B2B2BFFu, 0x3C3C3C00u, 466.2f, 473.6f, 163.6f, 163.6f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"linearGradient75248", false, 0x2B2B2BFFu, 0x3C3C3C00u, 482.8f, 476.1f, 163.6f, 163.6f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
};
const ElementData kSVG_SWITCH_BUTTON_e[] = {
    {ShapeKind::PathData, "M466.2 158.3L482.67 158.3 482.67 165.32C482.67 167.308 478.983 168.92 474.435 168.92 469.887 168.92 466.2 167.308 466.2 165.32L466.2 158.3Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xAAAAAAFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M466.2 158.3L482.67 158.3 482.67 165.32C482.67 167.308 478.983 168.92 474.435 168.92 469.887 168.92 466.2 167.308 466.2 165.32L466.2 158.3Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xAAAAAAFFu, nullptr, nullptr, "linearGradient75244"},
    {ShapeKind::PathData, "M466.2 158.3L482.67 158.3 482.67 165.32C482.67 167.308 478.983 168.92 474.435 168.92 469.887 168.92 466.2 167.308 466.2 165.32L466.2 158.3Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xAAAAAAFFu, nullptr, nullptr, "linearGradient75248"},
    {ShapeKind::Ellipse, nullptr, {474.4f, 158.3f, 8.23f, 3.6f}, 0x333333FFu, nullptr, nullptr, nullptr},
    {ShapeKind::Ellipse, nullptr, {474.4f, 158.5f, 7.62f, 3.57f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M466.21 158.4C466.21 156.412 469.877 154.8 474.4 154.8 478.923 154.8 482.59 156.412 482.59 158.4 482.59 160.388 478.923 162 474.4 162 469.877 162 466.21 160.388 466.21 158.4ZM467.3 158.55C467.3 160.179 470.479 161.5 474.4 161.5 478.321 161.5 481.5 160.179 481.5 158.55 481.5 156.921 478.321 155.6 474.4 155.6 470.479 155.6 467.3 156.921 467.3 158.55Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xC3C3C3FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_SOFT_POT_e[] = {
    {ShapeKind::Rectangle, nullptr, {0.05f, -6.99f, 159.13f, 37.28f}, 0x2B292500u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M21.21 -7.09L152.47 -7.09C155.784 -7.09 158.47 -4.404 158.47 -1.09L158.47 24.3C158.47 27.614 155.784 30.3 152.47 30.3L21.21 30.3C17.896 30.3 15.21 27.614 15.21 24.3L15.21 -1.09C15.21 -4.404 17.896 -7.09 21.21 -7.09Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x2B2925FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M23.91 6.33L150.98 6.33C151.864 6.33 152.58 7.046 152.58 7.93L152.58 15.28C152.58 16.164 151.864 16.88 150.98 16.88L23.91 16.88C23.026 16.88 22.31 16.164 22.31 15.28L22.31 7.93C22.31 7.046 23.026 6.33 23.91 6.33Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xECECECFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M22.31 18.3L152.59 18.3 152.59 20.34 22.31 20.34ZM13.96 13.9L22.4 13.9 22.4 20.34 13.96 20.34Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xECECECFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0.37 13.42L19.21 13.42 19.21 15.05 0.37 15.05Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xECECECFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0.37 8.11L22.96 8.11 22.96 9.75 0.37 9.75Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xECECECFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1.47 2.38L17.72 2.38C18.548 2.38 19.22 3.052 19.22 3.88L19.22 19.33C19.22 20.158 18.548 20.83 17.72 20.83L1.47 20.83C0.642 20.83 -0.03 20.158 -0.03 19.33L-0.03 3.88C-0.03 3.052 0.642 2.38 1.47 2.38Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x3131316Au, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0.37 10.77L22.96 10.77 22.96 12.41 0.37 12.41Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xECECECFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0.37 13.42L2.93 13.42 2.93 15.05 0.37 15.05Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xECECECFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0.37 8.11L2.93 8.11 2.93 9.75 0.37 9.75Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xECECECFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M3.52 8.42L4.4 8.42 4.4 9.45 3.52 9.45Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xECECECFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_SOFT_POT_HL_e[] = {
    {ShapeKind::Rectangle, nullptr, {0.05f, 0.0f, 159.13f, 23.48f}, 0x00000000u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M23.71 6.33L27.57 6.33C28.343 6.33 28.97 6.957 28.97 7.73L28.97 15.64C28.97 16.413 28.343 17.04 27.57 17.04L23.71 17.04C22.937 17.04 22.31 16.413 22.31 15.64L22.31 7.73C22.31 6.957 22.937 6.33 23.71 6.33Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x80A6C3FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_SUS_ARM_e[] = {
    {ShapeKind::PathData, "M138.216 909.569L585.126 886.919C588.877 886.729 592.071 889.615 592.261 893.366 592.451 897.117 589.565 900.311 585.814 900.501L138.904 923.151C135.153 923.341 131.959 920.455 131.769 916.704 131.579 912.953 134.465 909.759 138.216 909.569Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD1D0CCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M138.931 909.853L584.443 887.274C587.852 887.101 590.755 889.724 590.928 893.133 591.101 896.542 588.477 899.445 585.069 899.618L139.557 922.197C136.148 922.37 133.245 919.747 133.072 916.338 132.899 912.929 135.522 910.026 138.931 909.853Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xC2C1BDFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M139.646 910.137L583.76 887.629C586.827 887.473 589.439 889.833 589.594 892.9 589.75 895.967 587.39 898.579 584.323 898.735L140.209 921.243C137.142 921.398 134.53 919.038 134.375 915.971 134.22 912.905 136.58 910.292 139.646 910.137Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB1B0ACFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M140.362 910.421L583.077 887.984C585.802 887.846 588.123 889.943 588.261 892.667 588.399 895.392 586.302 897.713 583.577 897.851L140.862 920.289C138.137 920.427 135.816 918.33 135.678 915.605 135.54 912.88 137.637 910.559 140.362 910.421Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA3A19CFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M141.077 910.705L582.394 888.339C584.777 888.218 586.807 890.052 586.927 892.435 587.048 894.817 585.214 896.847 582.832 896.968L141.514 919.334C139.132 919.455 137.102 917.621 136.981 915.238 136.86 912.856 138.694 910.826 141.077 910.705Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x92928DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M141.792 910.99L581.711 888.694C583.752 888.59 585.49 890.161 585.594 892.202 585.697 894.243 584.127 895.981 582.086 896.084L142.167 918.38C140.126 918.483 138.388 916.913 138.284 914.872 138.181 912.831 139.751 911.093 141.792 910.99Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x83827DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M142.508 911.274L581.028 889.049C582.727 888.963 584.174 890.27 584.26 891.969 584.346 893.668 583.039 895.115 581.34 895.201L142.819 917.426C141.121 917.512 139.674 916.204 139.587 914.506 139.501 912.807 140.809 911.36 142.508 911.274Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x807E79FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M143.223 911.558L580.345 889.404C581.702 889.335 582.858 890.379 582.927 891.736 582.996 893.093 581.951 894.249 580.595 894.318L143.472 916.472C142.115 916.54 140.959 915.496 140.891 914.139 140.822 912.782 141.866 911.627 143.223 911.558Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x767570FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M152.669 918.148L571.614 896.915C572.111 896.89 572.534 897.272 572.559 897.769 572.584 898.265 572.202 898.688 571.706 898.713L152.76 919.946C152.263 919.971 151.84 919.589 151.815 919.093 151.79 918.596 152.172 918.173 152.669 918.148Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_SUS_BODY_e[] = {
    {ShapeKind::PathData, "M50.98 955.09L599.35 955.09C602.664 955.09 605.35 957.776 605.35 961.09L605.35 1008.37C605.35 1011.684 602.664 1014.37 599.35 1014.37L50.98 1014.37C47.666 1014.37 44.98 1011.684 44.98 1008.37L44.98 961.09C44.98 957.776 47.666 955.09 50.98 955.09Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A19FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M94.28 879.12L275.45 879.12C277.107 879.12 278.45 880.463 278.45 882.12L278.45 887.81C278.45 889.467 277.107 890.81 275.45 890.81L94.28 890.81C92.623 890.81 91.28 889.467 91.28 887.81L91.28 882.12C91.28 880.463 92.623 879.12 94.28 879.12Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1E2124FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43.74 958L91.28 879.38 278.45 879.38 443 951 598 951 613.13 966 613.13 1013 606 1019.8 51 1019.8 43.74 1013ZM46.94 1011.613L52.265 1016.6 604.719 1016.6 609.93 1011.63 609.93 967.334 596.683 954.2 442.334 954.2 277.784 882.58 93.085 882.58 46.94 958.892Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M52.34 960.5L95.6 889 274.5 889 442.95 962 442.95 999.77 52.34 999.77Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x050505FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M181.13 945L220 912.48 300 912.48 417.28 963 417.28 985.43 181.13 985.43Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x080808FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M320.12 953.85L455 953.85 469.68 972.83 334 972.83Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x413F39FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M415.56 959.55L595.67 959.55C597.879 959.55 599.67 961.341 599.67 963.55L599.67 977.05C599.67 979.259 597.879 981.05 595.67 981.05L415.56 981.05C413.351 981.05 411.56 979.259 411.56 977.05L411.56 963.55C411.56 961.341 413.351 959.55 415.56 959.55Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x484541FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M327.58 963.8L495.88 963.8C497.537 963.8 498.88 965.143 498.88 966.8L498.88 973.03C498.88 974.687 497.537 976.03 495.88 976.03L327.58 976.03C325.923 976.03 324.58 974.687 324.58 973.03L324.58 966.8C324.58 965.143 325.923 963.8 327.58 963.8Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x17191CFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M342.05 965.03L600.35 965.03C602.007 965.03 603.35 966.373 603.35 968.03L603.35 979.89C603.35 981.547 602.007 982.89 600.35 982.89L342.05 982.89C340.393 982.89 339.05 981.547 339.05 979.89L339.05 968.03C339.05 966.373 340.393 965.03 342.05 965.03Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x090B0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M359.34 970C359.34 969.116 360.056 968.4 360.94 968.4 361.824 968.4 362.54 969.116 362.54 970 362.54 970.884 361.824 971.6 360.94 971.6 360.056 971.6 359.34 970.884 359.34 970Z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x797670FFu, nullptr, nullptr, nullptr},
    {ShapeKind::Ellipse, nullptr, {586.03f, 1015.275f, 27.649999999999977f, 3.7450000000000045f}, 0x00000027u, nullptr, nullptr, nullptr},
    {ShapeKind::Ellipse, nullptr, {53.795f, 1015.895f, 9.335f, 3.865000000000009f}, 0x00000027u, nullptr, nullptr, nullptr},
    {ShapeKind::Ellipse, nullptr, {56.84f, 1016.54f, 7.590000000000003f, 3.2800000000000296f}, 0x0000004Cu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_MIDI_PORT_e[] = {
    {ShapeKind::PathData, "M8.4 0h53.22a8.4 8.4 0 0 1 8.4 8.4v53.22a8.4 8.4 0 0 1 -8.4 8.4h-53.22a8.4 8.4 0 0 1 -8.4 -8.4v-53.22a8.4 8.4 0 0 1 8.4 -8.4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M8.4 0h53.22a8.4 8.4 0 0 1 8.4 8.4v53.22a8.4 8.4 0 0 1 -8.4 8.4h-53.22a8.4 8.4 0 0 1 -8.4 -8.4v-53.22a8.4 8.4 0 0 1 8.4 -8.4zM8.4 3.5a4.9 4.9 0 0 0 -4.9 4.9v53.22a4.9 4.9 0 0 0 4.9 4.9h53.22a4.9 4.9 0 0 0 4.9 -4.9v-53.22a4.9 4.9 0 0 0 -4.9 -4.9z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_MORE_e[] = {
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76zM5.76 2.4a3.36 3.36 0 0 0 -3.36 3.36v36.48a3.36 3.36 0 0 0 3.36 3.36h36.48a3.36 3.36 0 0 0 3.36 -3.36v-36.48a3.36 3.36 0 0 0 -3.36 -3.36z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_NEWPRESET_ICON_e[] = {
    {ShapeKind::PathData, "M2.9 0h18.39a2.9 2.9 0 0 1 2.9 2.9v21.9a2.9 2.9 0 0 1 -2.9 2.9h-18.39a2.9 2.9 0 0 1 -2.9 -2.9v-21.9a2.9 2.9 0 0 1 2.9 -2.9z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M2.9 0h18.39a2.9 2.9 0 0 1 2.9 2.9v21.9a2.9 2.9 0 0 1 -2.9 2.9h-18.39a2.9 2.9 0 0 1 -2.9 -2.9v-21.9a2.9 2.9 0 0 1 2.9 -2.9zM2.9 1.21a1.69 1.69 0 0 0 -1.69 1.69v21.9a1.69 1.69 0 0 0 1.69 1.69h18.39a1.69 1.69 0 0 0 1.69 -1.69v-21.9a1.69 1.69 0 0 0 -1.69 -1.69z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_NUMBERS_e[] = {
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76zM5.76 2.4a3.36 3.36 0 0 0 -3.36 3.36v36.48a3.36 3.36 0 0 0 3.36 3.36h36.48a3.36 3.36 0 0 0 3.36 -3.36v-36.48a3.36 3.36 0 0 0 -3.36 -3.36z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_POL_REVERSED_e[] = {
    {ShapeKind::PathData, "M.75 0h18.9a.75 .75 0 0 1 .75 .75v4.78a.75 .75 0 0 1 -.75 .75h-18.9a.75 .75 0 0 1 -.75 -.75v-4.78a.75 .75 0 0 1 .75 -.75z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M.75 0h18.9a.75 .75 0 0 1 .75 .75v4.78a.75 .75 0 0 1 -.75 .75h-18.9a.75 .75 0 0 1 -.75 -.75v-4.78a.75 .75 0 0 1 .75 -.75zM.75 .4a.35 .35 0 0 0 -.35 .35v4.78a.35 .35 0 0 0 .35 .35h18.9a.35 .35 0 0 0 .35 -.35v-4.78a.35 .35 0 0 0 -.35 -.35z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_POL_STRAIGHT_e[] = {
    {ShapeKind::PathData, "M.75 0h18.88a.75 .75 0 0 1 .75 .75v4.77a.75 .75 0 0 1 -.75 .75h-18.88a.75 .75 0 0 1 -.75 -.75v-4.77a.75 .75 0 0 1 .75 -.75z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M.75 0h18.88a.75 .75 0 0 1 .75 .75v4.77a.75 .75 0 0 1 -.75 .75h-18.88a.75 .75 0 0 1 -.75 -.75v-4.77a.75 .75 0 0 1 .75 -.75zM.75 .4a.35 .35 0 0 0 -.35 .35v4.77a.35 .35 0 0 0 .35 .35h18.88a.35 .35 0 0 0 .35 -.35v-4.77a.35 .35 0 0 0 -.35 -.35z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_POWER_ICON_e[] = {
    {ShapeKind::PathData, "M1.86 0h11.8a1.86 1.86 0 0 1 1.86 1.86v12.24a1.86 1.86 0 0 1 -1.86 1.86h-11.8a1.86 1.86 0 0 1 -1.86 -1.86v-12.24a1.86 1.86 0 0 1 1.86 -1.86z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1.86 0h11.8a1.86 1.86 0 0 1 1.86 1.86v12.24a1.86 1.86 0 0 1 -1.86 1.86h-11.8a1.86 1.86 0 0 1 -1.86 -1.86v-12.24a1.86 1.86 0 0 1 1.86 -1.86zM1.86 .78a1.09 1.09 0 0 0 -1.09 1.09v12.24a1.09 1.09 0 0 0 1.09 1.09h11.8a1.09 1.09 0 0 0 1.09 -1.09v-12.24a1.09 1.09 0 0 0 -1.09 -1.09z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_PRESETS_ICON_e[] = {
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76zM5.76 2.4a3.36 3.36 0 0 0 -3.36 3.36v36.48a3.36 3.36 0 0 0 3.36 3.36h36.48a3.36 3.36 0 0 0 3.36 -3.36v-36.48a3.36 3.36 0 0 0 -3.36 -3.36z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_REFRESH_e[] = {
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76zM5.76 2.4a3.36 3.36 0 0 0 -3.36 3.36v36.48a3.36 3.36 0 0 0 3.36 3.36h36.48a3.36 3.36 0 0 0 3.36 -3.36v-36.48a3.36 3.36 0 0 0 -3.36 -3.36z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_RENAME_ICON_e[] = {
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76zM5.76 2.4a3.36 3.36 0 0 0 -3.36 3.36v36.48a3.36 3.36 0 0 0 3.36 3.36h36.48a3.36 3.36 0 0 0 3.36 -3.36v-36.48a3.36 3.36 0 0 0 -3.36 -3.36z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_RESET_e[] = {
    {ShapeKind::PathData, "M5.67 0h35.93a5.67 5.67 0 0 1 5.67 5.67v37.87a5.67 5.67 0 0 1 -5.67 5.67h-35.93a5.67 5.67 0 0 1 -5.67 -5.67v-37.87a5.67 5.67 0 0 1 5.67 -5.67z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.67 0h35.93a5.67 5.67 0 0 1 5.67 5.67v37.87a5.67 5.67 0 0 1 -5.67 5.67h-35.93a5.67 5.67 0 0 1 -5.67 -5.67v-37.87a5.67 5.67 0 0 1 5.67 -5.67zM5.67 2.36a3.31 3.31 0 0 0 -3.31 3.31v37.87a3.31 3.31 0 0 0 3.31 3.31h35.93a3.31 3.31 0 0 0 3.31 -3.31v-37.87a3.31 3.31 0 0 0 -3.31 -3.31z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ROUTING_e[] = {
    {ShapeKind::PathData, "M11.43 0h78.77a11.43 11.43 0 0 1 11.43 11.43v72.4a11.43 11.43 0 0 1 -11.43 11.43h-78.77a11.43 11.43 0 0 1 -11.43 -11.43v-72.4a11.43 11.43 0 0 1 11.43 -11.43z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M11.43 0h78.77a11.43 11.43 0 0 1 11.43 11.43v72.4a11.43 11.43 0 0 1 -11.43 11.43h-78.77a11.43 11.43 0 0 1 -11.43 -11.43v-72.4a11.43 11.43 0 0 1 11.43 -11.43zM11.43 4.76a6.67 6.67 0 0 0 -6.67 6.67v72.4a6.67 6.67 0 0 0 6.67 6.67h78.77a6.67 6.67 0 0 0 6.67 -6.67v-72.4a6.67 6.67 0 0 0 -6.67 -6.67z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_SAVE_e[] = {
    {ShapeKind::PathData, "M2.2 0h13.94a2.2 2.2 0 0 1 2.2 2.2v13.94a2.2 2.2 0 0 1 -2.2 2.2h-13.94a2.2 2.2 0 0 1 -2.2 -2.2v-13.94a2.2 2.2 0 0 1 2.2 -2.2z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M2.2 0h13.94a2.2 2.2 0 0 1 2.2 2.2v13.94a2.2 2.2 0 0 1 -2.2 2.2h-13.94a2.2 2.2 0 0 1 -2.2 -2.2v-13.94a2.2 2.2 0 0 1 2.2 -2.2zM2.2 .92a1.28 1.28 0 0 0 -1.28 1.28v13.94a1.28 1.28 0 0 0 1.28 1.28h13.94a1.28 1.28 0 0 0 1.28 -1.28v-13.94a1.28 1.28 0 0 0 -1.28 -1.28z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_SAVE_ICON_e[] = {
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76zM5.76 2.4a3.36 3.36 0 0 0 -3.36 3.36v36.48a3.36 3.36 0 0 0 3.36 3.36h36.48a3.36 3.36 0 0 0 3.36 -3.36v-36.48a3.36 3.36 0 0 0 -3.36 -3.36z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_TIPS_e[] = {
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76zM5.76 2.4a3.36 3.36 0 0 0 -3.36 3.36v36.48a3.36 3.36 0 0 0 3.36 3.36h36.48a3.36 3.36 0 0 0 3.36 -3.36v-36.48a3.36 3.36 0 0 0 -3.36 -3.36z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_TOP_MOST_e[] = {
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76zM5.76 2.4a3.36 3.36 0 0 0 -3.36 3.36v36.48a3.36 3.36 0 0 0 3.36 3.36h36.48a3.36 3.36 0 0 0 3.36 -3.36v-36.48a3.36 3.36 0 0 0 -3.36 -3.36z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_TRANSPOSE_e[] = {
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76zM5.76 2.4a3.36 3.36 0 0 0 -3.36 3.36v36.48a3.36 3.36 0 0 0 3.36 3.36h36.48a3.36 3.36 0 0 0 3.36 -3.36v-36.48a3.36 3.36 0 0 0 -3.36 -3.36z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_USB_B_PORT_e[] = {
    {ShapeKind::PathData, "M2.82 0h20.86a2.82 2.82 0 0 1 2.82 2.82v17.88a2.82 2.82 0 0 1 -2.82 2.82h-20.86a2.82 2.82 0 0 1 -2.82 -2.82v-17.88a2.82 2.82 0 0 1 2.82 -2.82z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M2.82 0h20.86a2.82 2.82 0 0 1 2.82 2.82v17.88a2.82 2.82 0 0 1 -2.82 2.82h-20.86a2.82 2.82 0 0 1 -2.82 -2.82v-17.88a2.82 2.82 0 0 1 2.82 -2.82zM2.82 1.18a1.65 1.65 0 0 0 -1.65 1.65v17.88a1.65 1.65 0 0 0 1.65 1.65h20.86a1.65 1.65 0 0 0 1.65 -1.65v-17.88a1.65 1.65 0 0 0 -1.65 -1.65z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_USB_PORT_e[] = {
    {ShapeKind::PathData, "M1.4 0h28.32a1.4 1.4 0 0 1 1.4 1.4v8.85a1.4 1.4 0 0 1 -1.4 1.4h-28.32a1.4 1.4 0 0 1 -1.4 -1.4v-8.85a1.4 1.4 0 0 1 1.4 -1.4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1.4 0h28.32a1.4 1.4 0 0 1 1.4 1.4v8.85a1.4 1.4 0 0 1 -1.4 1.4h-28.32a1.4 1.4 0 0 1 -1.4 -1.4v-8.85a1.4 1.4 0 0 1 1.4 -1.4zM1.4 .58a.81 .81 0 0 0 -.81 .81v8.85a.81 .81 0 0 0 .81 .81h28.32a.81 .81 0 0 0 .81 -.81v-8.85a.81 .81 0 0 0 -.81 -.81z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_USB_SYM_e[] = {
    {ShapeKind::PathData, "M5.85 0h97.92a5.85 5.85 0 0 1 5.85 5.85v37.03a5.85 5.85 0 0 1 -5.85 5.85h-97.92a5.85 5.85 0 0 1 -5.85 -5.85v-37.03a5.85 5.85 0 0 1 5.85 -5.85z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.85 0h97.92a5.85 5.85 0 0 1 5.85 5.85v37.03a5.85 5.85 0 0 1 -5.85 5.85h-97.92a5.85 5.85 0 0 1 -5.85 -5.85v-37.03a5.85 5.85 0 0 1 5.85 -5.85zM5.85 2.44a3.41 3.41 0 0 0 -3.41 3.41v37.03a3.41 3.41 0 0 0 3.41 3.41h97.92a3.41 3.41 0 0 0 3.41 -3.41v-37.03a3.41 3.41 0 0 0 -3.41 -3.41z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_WAND_e[] = {
    {ShapeKind::PathData, "M1.05 0h6.68a1.05 1.05 0 0 1 1.05 1.05v7.3a1.05 1.05 0 0 1 -1.05 1.05h-6.68a1.05 1.05 0 0 1 -1.05 -1.05v-7.3a1.05 1.05 0 0 1 1.05 -1.05z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1.05 0h6.68a1.05 1.05 0 0 1 1.05 1.05v7.3a1.05 1.05 0 0 1 -1.05 1.05h-6.68a1.05 1.05 0 0 1 -1.05 -1.05v-7.3a1.05 1.05 0 0 1 1.05 -1.05zM1.05 .44a.62 .62 0 0 0 -.62 .62v7.3a.62 .62 0 0 0 .62 .62h6.68a.62 .62 0 0 0 .62 -.62v-7.3a.62 .62 0 0 0 -.62 -.62z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_WATCH_VIDEO_e[] = {
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5.76 0h36.48a5.76 5.76 0 0 1 5.76 5.76v36.48a5.76 5.76 0 0 1 -5.76 5.76h-36.48a5.76 5.76 0 0 1 -5.76 -5.76v-36.48a5.76 5.76 0 0 1 5.76 -5.76zM5.76 2.4a3.36 3.36 0 0 0 -3.36 3.36v36.48a3.36 3.36 0 0 0 3.36 3.36h36.48a3.36 3.36 0 0 0 3.36 -3.36v-36.48a3.36 3.36 0 0 0 -3.36 -3.36z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZDX_BACK_e[] = {
    {ShapeKind::PathData, "M28.92 0h618.78a28.92 28.92 0 0 1 28.92 28.92v183.17a28.92 28.92 0 0 1 -28.92 28.92h-618.78a28.92 28.92 0 0 1 -28.92 -28.92v-183.17a28.92 28.92 0 0 1 28.92 -28.92z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M28.92 0h618.78a28.92 28.92 0 0 1 28.92 28.92v183.17a28.92 28.92 0 0 1 -28.92 28.92h-618.78a28.92 28.92 0 0 1 -28.92 -28.92v-183.17a28.92 28.92 0 0 1 28.92 -28.92zM28.92 12.05a16.87 16.87 0 0 0 -16.87 16.87v183.17a16.87 16.87 0 0 0 16.87 16.87h618.78a16.87 16.87 0 0 0 16.87 -16.87v-183.17a16.87 16.87 0 0 0 -16.87 -16.87z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZDX_WIRING_e[] = {
    {ShapeKind::PathData, "M12.12 0h182.34a12.12 12.12 0 0 1 12.12 12.12v76.78a12.12 12.12 0 0 1 -12.12 12.12h-182.34a12.12 12.12 0 0 1 -12.12 -12.12v-76.78a12.12 12.12 0 0 1 12.12 -12.12z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M12.12 0h182.34a12.12 12.12 0 0 1 12.12 12.12v76.78a12.12 12.12 0 0 1 -12.12 12.12h-182.34a12.12 12.12 0 0 1 -12.12 -12.12v-76.78a12.12 12.12 0 0 1 12.12 -12.12zM12.12 5.05a7.07 7.07 0 0 0 -7.07 7.07v76.78a7.07 7.07 0 0 0 7.07 7.07h182.34a7.07 7.07 0 0 0 7.07 -7.07v-76.78a7.07 7.07 0 0 0 -7.07 -7.07z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZDT_FRONT_e[] = {
    {ShapeKind::PathData, "M53.23 0h1307.5a53.23 53.23 0 0 1 53.23 53.23v337.14a53.23 53.23 0 0 1 -53.23 53.23h-1307.5a53.23 53.23 0 0 1 -53.23 -53.23v-337.14a53.23 53.23 0 0 1 53.23 -53.23z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M53.23 0h1307.5a53.23 53.23 0 0 1 53.23 53.23v337.14a53.23 53.23 0 0 1 -53.23 53.23h-1307.5a53.23 53.23 0 0 1 -53.23 -53.23v-337.14a53.23 53.23 0 0 1 53.23 -53.23zM53.23 22.18a31.05 31.05 0 0 0 -31.05 31.05v337.14a31.05 31.05 0 0 0 31.05 31.05h1307.5a31.05 31.05 0 0 0 31.05 -31.05v-337.14a31.05 31.05 0 0 0 -31.05 -31.05z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZDT_WIRING_e[] = {
    {ShapeKind::PathData, "M11.69 0h175.69a11.69 11.69 0 0 1 11.69 11.69v74.05a11.69 11.69 0 0 1 -11.69 11.69h-175.69a11.69 11.69 0 0 1 -11.69 -11.69v-74.05a11.69 11.69 0 0 1 11.69 -11.69z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M11.69 0h175.69a11.69 11.69 0 0 1 11.69 11.69v74.05a11.69 11.69 0 0 1 -11.69 11.69h-175.69a11.69 11.69 0 0 1 -11.69 -11.69v-74.05a11.69 11.69 0 0 1 11.69 -11.69zM11.69 4.87a6.82 6.82 0 0 0 -6.82 6.82v74.05a6.82 6.82 0 0 0 6.82 6.82h175.69a6.82 6.82 0 0 0 6.82 -6.82v-74.05a6.82 6.82 0 0 0 -6.82 -6.82z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZD_FRONT_e[] = {
    {ShapeKind::PathData, "M46.69 0h421.2a46.69 46.69 0 0 1 46.69 46.69v295.68a46.69 46.69 0 0 1 -46.69 46.69h-421.2a46.69 46.69 0 0 1 -46.69 -46.69v-295.68a46.69 46.69 0 0 1 46.69 -46.69z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M46.69 0h421.2a46.69 46.69 0 0 1 46.69 46.69v295.68a46.69 46.69 0 0 1 -46.69 46.69h-421.2a46.69 46.69 0 0 1 -46.69 -46.69v-295.68a46.69 46.69 0 0 1 46.69 -46.69zM46.69 19.45a27.23 27.23 0 0 0 -27.23 27.23v295.68a27.23 27.23 0 0 0 27.23 27.23h421.2a27.23 27.23 0 0 0 27.23 -27.23v-295.68a27.23 27.23 0 0 0 -27.23 -27.23z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZD_WIRING_e[] = {
    {ShapeKind::PathData, "M11.97 0h179.85a11.97 11.97 0 0 1 11.97 11.97v75.81a11.97 11.97 0 0 1 -11.97 11.97h-179.85a11.97 11.97 0 0 1 -11.97 -11.97v-75.81a11.97 11.97 0 0 1 11.97 -11.97z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M11.97 0h179.85a11.97 11.97 0 0 1 11.97 11.97v75.81a11.97 11.97 0 0 1 -11.97 11.97h-179.85a11.97 11.97 0 0 1 -11.97 -11.97v-75.81a11.97 11.97 0 0 1 11.97 -11.97zM11.97 4.99a6.98 6.98 0 0 0 -6.98 6.98v75.81a6.98 6.98 0 0 0 6.98 6.98h179.85a6.98 6.98 0 0 0 6.98 -6.98v-75.81a6.98 6.98 0 0 0 -6.98 -6.98z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_NOHUB_e[] = {
    {ShapeKind::PathData, "M14.4 0h171.2a14.4 14.4 0 0 1 14.4 14.4v91.2a14.4 14.4 0 0 1 -14.4 14.4h-171.2a14.4 14.4 0 0 1 -14.4 -14.4v-91.2a14.4 14.4 0 0 1 14.4 -14.4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8080804Du, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M14.4 0h171.2a14.4 14.4 0 0 1 14.4 14.4v91.2a14.4 14.4 0 0 1 -14.4 14.4h-171.2a14.4 14.4 0 0 1 -14.4 -14.4v-91.2a14.4 14.4 0 0 1 14.4 -14.4zM14.4 6a8.4 8.4 0 0 0 -8.4 8.4v91.2a8.4 8.4 0 0 0 8.4 8.4h171.2a8.4 8.4 0 0 0 8.4 -8.4v-91.2a8.4 8.4 0 0 0 -8.4 -8.4z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_MIDI_MODES_e[] = {
    {ShapeKind::PathData, "M8.92 8.01h44.41a4.68 4.68 0 0 1 4.68 4.68v16.63a4.68 4.68 0 0 1 -4.68 4.68h-44.41a4.68 4.68 0 0 1 -4.68 -4.68v-16.63a4.68 4.68 0 0 1 4.68 -4.68zM8.92 11.13a1.56 1.56 0 0 0 -1.56 1.56v16.63a1.56 1.56 0 0 0 1.56 1.56h44.41a1.56 1.56 0 0 0 1.56 -1.56v-16.63a1.56 1.56 0 0 0 -1.56 -1.56z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "DKEY", nullptr, nullptr},
    {ShapeKind::PathData, "M9.93 6.06h19.4a5.46 5.46 0 0 1 5.46 5.46v19.4a5.46 5.46 0 0 1 -5.46 5.46h-19.4a5.46 5.46 0 0 1 -5.46 -5.46v-19.4a5.46 5.46 0 0 1 5.46 -5.46zM9.93 9.7a1.82 1.82 0 0 0 -1.82 1.82v19.4a1.82 1.82 0 0 0 1.82 1.82h19.4a1.82 1.82 0 0 0 1.82 -1.82v-19.4a1.82 1.82 0 0 0 -1.82 -1.82z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FEu, "CLOCK", nullptr, nullptr},
    {ShapeKind::PathData, "M14.17 13.32h16.52a2.81 2.81 0 0 1 2.81 2.81v9.98a2.81 2.81 0 0 1 -2.81 2.81h-16.52a2.81 2.81 0 0 1 -2.81 -2.81v-9.98a2.81 2.81 0 0 1 2.81 -2.81zM14.17 15.19a.94 .94 0 0 0 -.94 .94v9.98a.94 .94 0 0 0 .94 .94h16.52a.94 .94 0 0 0 .94 -.94v-9.98a.94 .94 0 0 0 -.94 -.94z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "SYSEX", nullptr, nullptr},
    {ShapeKind::PathData, "M15.65 6.39h16.4a4.61 4.61 0 0 1 4.61 4.61v20.36a4.61 4.61 0 0 1 -4.61 4.61h-16.4a4.61 4.61 0 0 1 -4.61 -4.61v-20.36a4.61 4.61 0 0 1 4.61 -4.61zM15.65 9.46a1.54 1.54 0 0 0 -1.54 1.54v20.36a1.54 1.54 0 0 0 1.54 1.54h16.4a1.54 1.54 0 0 0 1.54 -1.54v-20.36a1.54 1.54 0 0 0 -1.54 -1.54z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, "REAL", nullptr, nullptr},
    {ShapeKind::Ellipse, nullptr, {19.93f, 21.36f, 8.72f, 8.72f}, 0x1A1A1AFFu, "SENSE", nullptr, nullptr},
    {ShapeKind::PathData, "M8.41 9.42h14.82a4.17 4.17 0 0 1 4.17 4.17v14.82a4.17 4.17 0 0 1 -4.17 4.17h-14.82a4.17 4.17 0 0 1 -4.17 -4.17v-14.82a4.17 4.17 0 0 1 4.17 -4.17zM8.41 12.2a1.39 1.39 0 0 0 -1.39 1.39v14.82a1.39 1.39 0 0 0 1.39 1.39h14.82a1.39 1.39 0 0 0 1.39 -1.39v-14.82a1.39 1.39 0 0 0 -1.39 -1.39z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "KEY", nullptr, nullptr},
    {ShapeKind::PathData, "M7.67 6.15h44.81a4.9 4.9 0 0 1 4.9 4.9v17.41a4.9 4.9 0 0 1 -4.9 4.9h-44.81a4.9 4.9 0 0 1 -4.9 -4.9v-17.41a4.9 4.9 0 0 1 4.9 -4.9zM7.67 9.41a1.63 1.63 0 0 0 -1.63 1.63v17.41a1.63 1.63 0 0 0 1.63 1.63h44.81a1.63 1.63 0 0 0 1.63 -1.63v-17.41a1.63 1.63 0 0 0 -1.63 -1.63z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "VEL", nullptr, nullptr},
    {ShapeKind::PathData, "M8.59 4.02h51.56a6.11 6.11 0 0 1 6.11 6.11v21.73a6.11 6.11 0 0 1 -6.11 6.11h-51.56a6.11 6.11 0 0 1 -6.11 -6.11v-21.73a6.11 6.11 0 0 1 6.11 -6.11zM8.59 8.1a2.04 2.04 0 0 0 -2.04 2.04v21.73a2.04 2.04 0 0 0 2.04 2.04h51.56a2.04 2.04 0 0 0 2.04 -2.04v-21.73a2.04 2.04 0 0 0 -2.04 -2.04z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "DCC", nullptr, nullptr},
    {ShapeKind::PathData, "M11 5.83h42.72a5.46 5.46 0 0 1 5.46 5.46v19.42a5.46 5.46 0 0 1 -5.46 5.46h-42.72a5.46 5.46 0 0 1 -5.46 -5.46v-19.42a5.46 5.46 0 0 1 5.46 -5.46zM11 9.47a1.82 1.82 0 0 0 -1.82 1.82v19.42a1.82 1.82 0 0 0 1.82 1.82h42.72a1.82 1.82 0 0 0 1.82 -1.82v-19.42a1.82 1.82 0 0 0 -1.82 -1.82z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "CCID", nullptr, nullptr},
    {ShapeKind::PathData, "M9.97 5.42h31.19a5.68 5.68 0 0 1 5.68 5.68v20.2a5.68 5.68 0 0 1 -5.68 5.68h-31.19a5.68 5.68 0 0 1 -5.68 -5.68v-20.2a5.68 5.68 0 0 1 5.68 -5.68zM9.97 9.21a1.89 1.89 0 0 0 -1.89 1.89v20.2a1.89 1.89 0 0 0 1.89 1.89h31.19a1.89 1.89 0 0 0 1.89 -1.89v-20.2a1.89 1.89 0 0 0 -1.89 -1.89z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "HH", nullptr, nullptr},
    {ShapeKind::PathData, "M9.97 6.01h19.42a5.46 5.46 0 0 1 5.46 5.46v19.42a5.46 5.46 0 0 1 -5.46 5.46h-19.42a5.46 5.46 0 0 1 -5.46 -5.46v-19.42a5.46 5.46 0 0 1 5.46 -5.46zM9.97 9.65a1.82 1.82 0 0 0 -1.82 1.82v19.42a1.82 1.82 0 0 0 1.82 1.82h19.42a1.82 1.82 0 0 0 1.82 -1.82v-19.42a1.82 1.82 0 0 0 -1.82 -1.82z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "CC", nullptr, nullptr},
    {ShapeKind::PathData, "M10.64 5.94h19.6a5.51 5.51 0 0 1 5.51 5.51v19.6a5.51 5.51 0 0 1 -5.51 5.51h-19.6a5.51 5.51 0 0 1 -5.51 -5.51v-19.6a5.51 5.51 0 0 1 5.51 -5.51zM10.64 9.61a1.84 1.84 0 0 0 -1.84 1.84v19.6a1.84 1.84 0 0 0 1.84 1.84h19.6a1.84 1.84 0 0 0 1.84 -1.84v-19.6a1.84 1.84 0 0 0 -1.84 -1.84z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "CCSUS", nullptr, nullptr},
    {ShapeKind::PathData, "M18.5 6.64h6.34a1.78 1.78 0 0 1 1.78 1.78v24.04a1.78 1.78 0 0 1 -1.78 1.78h-6.34a1.78 1.78 0 0 1 -1.78 -1.78v-24.04a1.78 1.78 0 0 1 1.78 -1.78zM18.5 7.83a.59 .59 0 0 0 -.59 .59v24.04a.59 .59 0 0 0 .59 .59h6.34a.59 .59 0 0 0 .59 -.59v-24.04a.59 .59 0 0 0 -.59 -.59z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "NT", nullptr, nullptr},
    {ShapeKind::PathData, "M9.02 5.5h21.39a5.37 5.37 0 0 1 5.37 5.37v19.1a5.37 5.37 0 0 1 -5.37 5.37h-21.39a5.37 5.37 0 0 1 -5.37 -5.37v-19.1a5.37 5.37 0 0 1 5.37 -5.37zM9.02 9.08a1.79 1.79 0 0 0 -1.79 1.79v19.1a1.79 1.79 0 0 0 1.79 1.79h21.39a1.79 1.79 0 0 0 1.79 -1.79v-19.1a1.79 1.79 0 0 0 -1.79 -1.79z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "NTM", nullptr, nullptr},
    {ShapeKind::PathData, "M17.37 6.91h6.36a1.79 1.79 0 0 1 1.79 1.79v23.63a1.79 1.79 0 0 1 -1.79 1.79h-6.36a1.79 1.79 0 0 1 -1.79 -1.79v-23.63a1.79 1.79 0 0 1 1.79 -1.79zM17.37 8.1a.6 .6 0 0 0 -.6 .6v23.63a.6 .6 0 0 0 .6 .6h6.36a.6 .6 0 0 0 .6 -.6v-23.63a.6 .6 0 0 0 -.6 -.6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "PB", nullptr, nullptr},
    {ShapeKind::PathData, "M5.27 10h32.24v3.59h-32.24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "PC", nullptr, nullptr},
    {ShapeKind::PathData, "M5.27 16.14h32.24v3.59h-32.24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000AAu, "PC", nullptr, nullptr},
    {ShapeKind::PathData, "M5.27 22.28h32.24v3.59h-32.24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000066u, "PC", nullptr, nullptr},
    {ShapeKind::PathData, "M5.27 28.42h32.24v3.59h-32.24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000022u, "PC", nullptr, nullptr},
    {ShapeKind::PathData, "M5.27 10h32.24v3.59h-32.24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "PCID", nullptr, nullptr},
    {ShapeKind::PathData, "M5.27 16.14h32.24v3.59h-32.24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000AAu, "PCID", nullptr, nullptr},
    {ShapeKind::PathData, "M5.27 22.28h32.24v3.59h-32.24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000066u, "PCID", nullptr, nullptr},
    {ShapeKind::PathData, "M5.27 28.42h32.24v3.59h-32.24z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000022u, "PCID", nullptr, nullptr},
    {ShapeKind::PathData, "M44.73 7.06h11.3a3.18 3.18 0 0 1 3.18 3.18v21.53a3.18 3.18 0 0 1 -3.18 3.18h-11.3a3.18 3.18 0 0 1 -3.18 -3.18v-21.53a3.18 3.18 0 0 1 3.18 -3.18zM44.73 9.18a1.06 1.06 0 0 0 -1.06 1.06v21.53a1.06 1.06 0 0 0 1.06 1.06h11.3a1.06 1.06 0 0 0 1.06 -1.06v-21.53a1.06 1.06 0 0 0 -1.06 -1.06z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "PCID", nullptr, nullptr},
    {ShapeKind::PathData, "M8.9 6.01h19.42a5.46 5.46 0 0 1 5.46 5.46v19.42a5.46 5.46 0 0 1 -5.46 5.46h-19.42a5.46 5.46 0 0 1 -5.46 -5.46v-19.42a5.46 5.46 0 0 1 5.46 -5.46zM8.9 9.65a1.82 1.82 0 0 0 -1.82 1.82v19.42a1.82 1.82 0 0 0 1.82 1.82h19.42a1.82 1.82 0 0 0 1.82 -1.82v-19.42a1.82 1.82 0 0 0 -1.82 -1.82z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "CCF", nullptr, nullptr},
    {ShapeKind::PathData, "M10 4.26h43.12a6.07 6.07 0 0 1 6.07 6.07v21.57a6.07 6.07 0 0 1 -6.07 6.07h-43.12a6.07 6.07 0 0 1 -6.07 -6.07v-21.57a6.07 6.07 0 0 1 6.07 -6.07zM10 8.3a2.02 2.02 0 0 0 -2.02 2.02v21.57a2.02 2.02 0 0 0 2.02 2.02h43.12a2.02 2.02 0 0 0 2.02 -2.02v-21.57a2.02 2.02 0 0 0 -2.02 -2.02z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "GCID", nullptr, nullptr},
    {ShapeKind::PathData, "M11.69 3.38h19.97a5.62 5.62 0 0 1 5.62 5.62v22.79a5.62 5.62 0 0 1 -5.62 5.62h-19.97a5.62 5.62 0 0 1 -5.62 -5.62v-22.79a5.62 5.62 0 0 1 5.62 -5.62zM11.69 7.13a1.87 1.87 0 0 0 -1.87 1.87v22.79a1.87 1.87 0 0 0 1.87 1.87h19.97a1.87 1.87 0 0 0 1.87 -1.87v-22.79a1.87 1.87 0 0 0 -1.87 -1.87z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "TRAN", nullptr, nullptr},
    {ShapeKind::PathData, "M10.16 4.22h20.61a5.8 5.8 0 0 1 5.8 5.8v21.53a5.8 5.8 0 0 1 -5.8 5.8h-20.61a5.8 5.8 0 0 1 -5.8 -5.8v-21.53a5.8 5.8 0 0 1 5.8 -5.8zM10.16 8.09a1.93 1.93 0 0 0 -1.93 1.93v21.53a1.93 1.93 0 0 0 1.93 1.93h20.61a1.93 1.93 0 0 0 1.93 -1.93v-21.53a1.93 1.93 0 0 0 -1.93 -1.93z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "GCJ", nullptr, nullptr},
    {ShapeKind::PathData, "M15.28 12.74h13.42a6 6 0 0 1 6 6v16.23a6 6 0 0 1 -6 6h-13.42a6 6 0 0 1 -6 -6v-16.23a6 6 0 0 1 6 -6z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "AT", nullptr, nullptr},
    {ShapeKind::PathData, "M5.29 15.37A14.03 13.77 0 0 1 33.36 15.37A14.03 13.77 0 0 1 5.29 15.37zM8.1 15.37A11.22 11.01 0 0 0 30.55 15.37A11.22 11.01 0 0 0 8.1 15.37z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0000004Eu, "AT", nullptr, nullptr},
    {ShapeKind::PathData, "M12.17 14.94A7.24 6.63 0 0 1 26.65 14.94A7.24 6.63 0 0 1 12.17 14.94zM13.62 14.94A5.79 5.3 0 0 0 25.2 14.94A5.79 5.3 0 0 0 13.62 14.94z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x000000FFu, "AT", nullptr, nullptr},
    {ShapeKind::PathData, "M8.51 15.23A10.86 10.46 0 0 1 30.23 15.23A10.86 10.46 0 0 1 8.51 15.23zM10.68 15.23A8.69 8.37 0 0 0 28.06 15.23A8.69 8.37 0 0 0 10.68 15.23z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0000008Eu, "AT", nullptr, nullptr},
};

const ElementData kSVG_PDF_MANUAL_e[] = {
    {ShapeKind::PathData, "M0 0l27 0l11.28 11.3l0 35.62l-38.28 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M27 0l11.28 11.3l-11.28 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB3B3B3FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 20h38.28v11h-38.28z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD40000FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M5 36h28v2.5h-28zM5 41h20v2.5h-20z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x808080FFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_YOUTUBE_e[] = {
    {ShapeKind::PathData, "M10 0h40a10 10 0 0 1 10 10v22a10 10 0 0 1 -10 10h-40a10 10 0 0 1 -10 -10v-22a10 10 0 0 1 10 -10z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xE62117FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M24 12l16 9l-16 9z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZDT_e[] = {
    {ShapeKind::PathData, "M38.52 0h1735.6a38.52 38.52 0 0 1 38.52 38.52v404.43a38.52 38.52 0 0 1 -38.52 38.52h-1735.6a38.52 38.52 0 0 1 -38.52 -38.52v-404.43a38.52 38.52 0 0 1 38.52 -38.52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xB8342AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M43.33 19.26h1725.97a24.07 24.07 0 0 1 24.07 24.07v38.52a24.07 24.07 0 0 1 -24.07 24.07h-1725.97a24.07 24.07 0 0 1 -24.07 -24.07v-38.52a24.07 24.07 0 0 1 24.07 -24.07z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFF1Au, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M0 433.31h1812.63v48.15h-1812.63z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000033u, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M26.48 38.52A12.03 12.03 0 0 1 50.55 38.52A12.03 12.03 0 0 1 26.48 38.52zM1762.08 38.52A12.03 12.03 0 0 1 1786.15 38.52A12.03 12.03 0 0 1 1762.08 38.52zM26.48 442.94A12.03 12.03 0 0 1 50.55 442.94A12.03 12.03 0 0 1 26.48 442.94zM1762.08 442.94A12.03 12.03 0 0 1 1786.15 442.94A12.03 12.03 0 0 1 1762.08 442.94z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x8C8C8CFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M30.09 36.71h16.85v3.61h-16.85zM1765.69 36.71h16.85v3.61h-16.85zM30.09 441.14h16.85v3.61h-16.85zM1765.69 441.14h16.85v3.61h-16.85z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x404040FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M145.01 231.1A81.85 81.85 0 0 1 308.71 231.1A81.85 81.85 0 0 1 145.01 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M300.52 231.1l-36.83 63.79l-73.67 0l-36.83 -63.79l36.83 -63.79l73.67 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M176.11 231.1A50.74 50.74 0 0 1 277.6 231.1A50.74 50.74 0 0 1 176.11 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M197.39 231.1A29.46 29.46 0 0 1 256.32 231.1A29.46 29.46 0 0 1 197.39 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M224.45 351.47h9.63v9.63h-9.63zM214.82 361.1h19.26v9.63h-19.26zM224.45 370.72h9.63v9.63h-9.63zM224.45 380.35h9.63v9.63h-9.63zM224.45 389.98h9.63v9.63h-9.63zM214.82 399.61h28.89v9.63h-28.89z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M465.06 231.1A81.84 81.84 0 0 1 628.75 231.1A81.84 81.84 0 0 1 465.06 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M620.57 231.1l-36.83 63.79l-73.67 0l-36.83 -63.79l36.83 -63.79l73.67 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M496.16 231.1A50.74 50.74 0 0 1 597.65 231.1A50.74 50.74 0 0 1 496.16 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M517.44 231.1A29.46 29.46 0 0 1 576.37 231.1A29.46 29.46 0 0 1 517.44 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M544.5 351.47h19.26v9.63h-19.26zM534.87 361.1h9.63v9.63h-9.63zM563.75 361.1h9.63v9.63h-9.63zM554.13 370.72h9.63v9.63h-9.63zM544.5 380.35h9.63v9.63h-9.63zM534.87 389.98h9.63v9.63h-9.63zM534.87 399.61h38.52v9.63h-38.52z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M785.1 231.1A81.85 81.85 0 0 1 948.8 231.1A81.85 81.85 0 0 1 785.1 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M940.61 231.1l-36.83 63.79l-73.67 0l-36.83 -63.79l36.83 -63.79l73.67 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M816.2 231.1A50.74 50.74 0 0 1 917.69 231.1A50.74 50.74 0 0 1 816.2 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M837.48 231.1A29.46 29.46 0 0 1 896.41 231.1A29.46 29.46 0 0 1 837.48 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M854.91 351.47h28.89v9.63h-28.89zM883.8 361.1h9.63v9.63h-9.63zM864.54 370.72h19.26v9.63h-19.26zM883.8 380.35h9.63v9.63h-9.63zM883.8 389.98h9.63v9.63h-9.63zM854.91 399.61h28.89v9.63h-28.89z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1105.14 231.1A81.85 81.85 0 0 1 1268.84 231.1A81.85 81.85 0 0 1 1105.14 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1260.66 231.1l-36.83 63.79l-73.67 0l-36.83 -63.79l36.83 -63.79l73.67 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1136.25 231.1A50.74 50.74 0 0 1 1237.74 231.1A50.74 50.74 0 0 1 1136.25 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1157.53 231.1A29.46 29.46 0 0 1 1216.46 231.1A29.46 29.46 0 0 1 1157.53 231.1z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1194.21 351.47h9.63v9.63h-9.63zM1184.59 361.1h19.26v9.63h-19.26zM1174.96 370.72h9.63v9.63h-9.63zM1194.21 370.72h9.63v9.63h-9.63zM1174.96 380.35h38.52v9.63h-38.52zM1194.21 389.98h9.63v9.63h-9.63zM1194.21 399.61h9.63v9.63h-9.63z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xD9D9D9FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1341.35 144.44h67.4v16.85h-67.4zM1391.9 161.29h16.85v16.85h-16.85zM1375.05 178.14h16.85v16.85h-16.85zM1358.2 194.99h16.85v16.85h-16.85zM1341.35 211.84h16.85v16.85h-16.85zM1341.35 228.69h67.4v16.85h-67.4zM1425.6 144.44h50.55v16.85h-50.55zM1425.6 161.29h16.85v16.85h-16.85zM1476.15 161.29h16.85v16.85h-16.85zM1425.6 178.14h16.85v16.85h-16.85zM1476.15 178.14h16.85v16.85h-16.85zM1425.6 194.99h16.85v16.85h-16.85zM1476.15 194.99h16.85v16.85h-16.85zM1425.6 211.84h16.85v16.85h-16.85zM1476.15 211.84h16.85v16.85h-16.85zM1425.6 228.69h50.55v16.85h-50.55zM1509.86 144.44h84.26v16.85h-84.26zM1543.56 161.29h16.85v16.85h-16.85zM1543.56 178.14h16.85v16.85h-16.85zM1543.56 194.99h16.85v16.85h-16.85zM1543.56 211.84h16.85v16.85h-16.85zM1543.56 228.69h16.85v16.85h-16.85z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xE6E6E6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1397 298.51A16.85 16.85 0 0 1 1430.7 298.51A16.85 16.85 0 0 1 1397 298.51z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00D400FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M1384.96 298.51A28.89 28.89 0 0 1 1442.74 298.51A28.89 28.89 0 0 1 1384.96 298.51z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00D40040u, nullptr, nullptr, nullptr},
};

const ElementData kSVG_ZD_BACK_e[] = {
    {ShapeKind::PathData, "M30 0h364.89a30 30 0 0 1 30 30v307.37a30 30 0 0 1 -30 30h-364.89a30 30 0 0 1 -30 -30v-307.37a30 30 0 0 1 30 -30z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xC0392BFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M36 16h352.89a20 20 0 0 1 20 20v20a20 20 0 0 1 -20 20h-352.89a20 20 0 0 1 -20 -20v-20a20 20 0 0 1 20 -20z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFF1Au, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M122.4 200A90 90 0 0 1 302.4 200A90 90 0 0 1 122.4 200z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x1A1A1AFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M293.4 200l-40.5 70.15l-81 0l-40.5 -70.15l40.5 -70.15l81 0z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xA6A6A6FFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M156.6 200A55.8 55.8 0 0 1 268.2 200A55.8 55.8 0 0 1 156.6 200z", {0.0f, 0.0f, 0.0f, 0.0f}, 0xCCCCCCFFu, nullptr, nullptr, nullptr},
    {ShapeKind::PathData, "M180 200A32.4 32.4 0 0 1 244.8 200A32.4 32.4 0 0 1 180 200z", {0.0f, 0.0f, 0.0f, 0.0f}, 0x0D0D0DFFu, nullptr, nullptr, nullptr},
};

const DrawingData kDrawings[] = {
    {"SVG_ABOUT", 224.0f, 82.0f, nullptr, 0, kSVG_ABOUT_e, 15, false},
    {"SVG_ADVANCED", 24.0f, 24.0f, nullptr, 0, kSVG_ADVANCED_e, 3, false},
    {"SVG_ANALYSE", 70.0f, 52.0f, nullptr, 0, kSVG_ANALYSE_e, 1, false},
    {"SVG_AT_ICON", 44.0f, 59.0f, nullptr, 0, kSVG_AT_ICON_e, 4, false},
    {"SVG_AUTO_ICON", 22.0f, 8.0f, nullptr, 0, kSVG_AUTO_ICON_e, 1, false},
    {"SVG_CC_ICON", 30.0f, 30.0f, nullptr, 0, kSVG_CC_ICON_e, 1, false},
    {"SVG_CLOSE_ICON", 2.0f, 2.0f, nullptr, 0, kSVG_CLOSE_ICON_e, 1, false},
    {"SVG_COG2", 46.0f, 46.0f, nullptr, 0, kSVG_COG2_e, 1, false},
    {"SVG_COG", 471.0f, 471.0f, nullptr, 0, kSVG_COG_e, 1, false},
    {"SVG_DELETE", 26.0f, 27.0f, nullptr, 0, kSVG_DELETE_e, 8, false},
    {"SVG_DUPLICATE_ICON", 54.0f, 54.0f, nullptr, 0, kSVG_DUPLICATE_ICON_e, 3, false},
    {"SVG_FILTER", 66.0f, 47.0f, nullptr, 0, kSVG_FILTER_e, 6, false},
    {"SVG_FILTER_UP", 51.0f, 69.0f, nullptr, 0, kSVG_FILTER_UP_e, 2, false},
    {"SVG_FILTER_DOWN", 51.0f, 69.0f, nullptr, 0, kSVG_FILTER_DOWN_e, 2, false},
    {"SVG_FIRMWARE_ICON", 20.0f, 20.0f, nullptr, 0, kSVG_FIRMWARE_ICON_e, 1, false},
    {"SVG_GLOBAL", 72.0f, 72.0f, nullptr, 0, kSVG_GLOBAL_e, 1, false},
    {"SVG_INFO", 53.0f, 53.0f, nullptr, 0, kSVG_INFO_e, 2, false},
    {"SVG_JACK", 28.0f, 28.0f, nullptr, 0, kSVG_JACK_e, 4, false},
    {"SVG_LOAD_PRESET", 31.0f, 30.0f, nullptr, 0, kSVG_LOAD_PRESET_e, 7, false},
    {"SVG_LOOP", 98.0f, 97.0f, nullptr, 0, kSVG_LOOP_e, 1, false},
    {"SVG_3BUTTON_FOOTSWITCH_BASE", 342.0f, 121.0f, kSVG_3BUTTON_FOOTSWITCH_BASE_g, 3, kSVG_3BUTTON_FOOTSWITCH_BASE_e, 7, false},
    {"SVG_MARSHALL_BASE", 214.0f, 121.0f, kSVG_MARSHALL_BASE_g, 3, kSVG_MARSHALL_BASE_e, 6, false},
    {"SVG_ENCODER_BASE", 110.0f, 41.0f, nullptr, 0, kSVG_ENCODER_BASE_e, 27, false},
    {"SVG_ENCODER_BUTTON_UP1", 29.0f, 38.0f, nullptr, 0, kSVG_ENCODER_BUTTON_UP1_e, 14, false},
    {"SVG_ENCODER_BUTTON_UP2", 29.0f, 38.0f, nullptr, 0, kSVG_ENCODER_BUTTON_UP2_e, 16, false},
    {"SVG_ENCODER_COMPLETE", 110.0f, 68.0f, nullptr, 0, kSVG_ENCODER_COMPLETE_e, 41, false},
    {"SVG_EXP_BODY", 1049.0f, 220.0f, nullptr, 0, kSVG_EXP_BODY_e, 11, false},
    {"SVG_EXP_ARM", 979.0f, 370.0f, nullptr, 0, kSVG_EXP_ARM_e, 18, false},
    {"SVG_HH_ARM", 1323.0f, 419.0f, nullptr, 0, kSVG_HH_ARM_e, 25, false},
    {"SVG_HH_BODY", 1905.0f, 342.0f, nullptr, 0, kSVG_HH_BODY_e, 10, false},
    {"SVG_Footswitch", 891.0f, 179.0f, nullptr, 0, kSVG_Footswitch_e, 11, false},
    {"SVG_Footswitch_a", 374.0f, 82.0f, nullptr, 0, kSVG_Footswitch_a_e, 4, false},
    {"SVG_Footswitch_b", 379.0f, 82.0f, nullptr, 0, kSVG_Footswitch_b_e, 4, false},
    {"SVG_ZDX", 1394.0f, 449.0f, nullptr, 0, kSVG_ZDX_e, 23, false},
    {"SVG_ZDXN4_FRONT", 1252.0f, 333.0f, nullptr, 0, kSVG_ZDXN4_FRONT_e, 28, false},
    {"SVG_ZDXN4V2", 1630.0f, 309.0f, nullptr, 0, kSVG_ZDXN4V2_e, 31, false},
    {"SVG_ZDXN4_BACK", 776.0f, 231.0f, nullptr, 0, kSVG_ZDXN4_BACK_e, 18, false},
    {"SVG_ZDXN4_WIRING", 207.0f, 101.0f, nullptr, 0, kSVG_ZDXN4_WIRING_e, 18, false},
    {"SVG_Keyboard", 1313.354f, 395.385f, nullptr, 0, kSVG_Keyboard_e, 105, false},
    {"SVG_NORD_TRIPPLE_BASE", 165.32f, 58.29f, kSVG_NORD_TRIPPLE_BASE_g, 4, kSVG_NORD_TRIPPLE_BASE_e, 5, false},
    {"SVG_NORD_TRIPPLE_UP", 25.79f, 42.1f, kSVG_NORD_TRIPPLE_UP_g, 1, kSVG_NORD_TRIPPLE_UP_e, 6, false},
    {"SVG_NORD_TRIPPLE_DOWN", 31.74f, 39.93f, kSVG_NORD_TRIPPLE_DOWN_g, 2, kSVG_NORD_TRIPPLE_DOWN_e, 7, false},
    {"SVG_SWITCH_BODY", 37.82f, 37.77f, kSVG_SWITCH_BODY_g, 12, kSVG_SWITCH_BODY_e, 22, false},
    {"SVG_SWITCH_BUTTON", 16.51f, 14.21f, kSVG_SWITCH_BUTTON_g, 2, kSVG_SWITCH_BUTTON_e, 6, false},
    {"SVG_SOFT_POT", 159.21f, 37.39f, nullptr, 0, kSVG_SOFT_POT_e, 11, false},
    {"SVG_SOFT_POT_HL", 159.13f, 23.48f, nullptr, 0, kSVG_SOFT_POT_HL_e, 2, false},
    {"SVG_SUS_ARM", 460.51f, 36.25f, nullptr, 0, kSVG_SUS_ARM_e, 9, false},
    {"SVG_SUS_BODY", 569.94f, 140.7f, nullptr, 0, kSVG_SUS_BODY_e, 13, false},
    {"SVG_MIDI_PORT", 70.02f, 70.02f, nullptr, 0, kSVG_MIDI_PORT_e, 2, true},
    {"SVG_MORE", 48.0f, 48.0f, nullptr, 0, kSVG_MORE_e, 2, true},
    {"SVG_NEWPRESET_ICON", 24.2f, 27.71f, nullptr, 0, kSVG_NEWPRESET_ICON_e, 2, true},
    {"SVG_NUMBERS", 48.0f, 48.0f, nullptr, 0, kSVG_NUMBERS_e, 2, true},
    {"SVG_POL_REVERSED", 20.41f, 6.29f, nullptr, 0, kSVG_POL_REVERSED_e, 2, true},
    {"SVG_POL_STRAIGHT", 20.39f, 6.28f, nullptr, 0, kSVG_POL_STRAIGHT_e, 2, true},
    {"SVG_POWER_ICON", 15.52f, 15.96f, nullptr, 0, kSVG_POWER_ICON_e, 2, true},
    {"SVG_PRESETS_ICON", 48.0f, 48.0f, nullptr, 0, kSVG_PRESETS_ICON_e, 2, true},
    {"SVG_REFRESH", 48.0f, 48.0f, nullptr, 0, kSVG_REFRESH_e, 2, true},
    {"SVG_RENAME_ICON", 48.0f, 48.0f, nullptr, 0, kSVG_RENAME_ICON_e, 2, true},
    {"SVG_RESET", 47.27f, 49.21f, nullptr, 0, kSVG_RESET_e, 2, true},
    {"SVG_ROUTING", 101.63f, 95.26f, nullptr, 0, kSVG_ROUTING_e, 2, true},
    {"SVG_SAVE", 18.34f, 18.34f, nullptr, 0, kSVG_SAVE_e, 2, true},
    {"SVG_SAVE_ICON", 48.0f, 48.0f, nullptr, 0, kSVG_SAVE_ICON_e, 2, true},
    {"SVG_TIPS", 48.0f, 48.0f, nullptr, 0, kSVG_TIPS_e, 2, true},
    {"SVG_TOP_MOST", 48.0f, 48.0f, nullptr, 0, kSVG_TOP_MOST_e, 2, true},
    {"SVG_TRANSPOSE", 48.0f, 48.0f, nullptr, 0, kSVG_TRANSPOSE_e, 2, true},
    {"SVG_USB_B_PORT", 26.51f, 23.53f, nullptr, 0, kSVG_USB_B_PORT_e, 2, true},
    {"SVG_USB_PORT", 31.11f, 11.64f, nullptr, 0, kSVG_USB_PORT_e, 2, true},
    {"SVG_USB_SYM", 109.61f, 48.72f, nullptr, 0, kSVG_USB_SYM_e, 2, true},
    {"SVG_WAND", 8.79f, 9.41f, nullptr, 0, kSVG_WAND_e, 2, true},
    {"SVG_WATCH_VIDEO", 48.0f, 48.0f, nullptr, 0, kSVG_WATCH_VIDEO_e, 2, true},
    {"SVG_ZDX_BACK", 676.62f, 241.01f, nullptr, 0, kSVG_ZDX_BACK_e, 2, true},
    {"SVG_ZDX_WIRING", 206.58f, 101.02f, nullptr, 0, kSVG_ZDX_WIRING_e, 2, true},
    {"SVG_ZDT_FRONT", 1413.97f, 443.61f, nullptr, 0, kSVG_ZDT_FRONT_e, 2, true},
    {"SVG_ZDT_WIRING", 199.08f, 97.44f, nullptr, 0, kSVG_ZDT_WIRING_e, 2, true},
    {"SVG_ZD_FRONT", 514.576f, 389.047f, nullptr, 0, kSVG_ZD_FRONT_e, 2, true},
    {"SVG_ZD_WIRING", 203.787f, 99.748f, nullptr, 0, kSVG_ZD_WIRING_e, 2, true},
    {"SVG_NOHUB", 200.0f, 120.0f, nullptr, 0, kSVG_NOHUB_e, 2, true},
    {"SVG_MIDI_MODES", 63.78f, 39.36f, nullptr, 0, kSVG_MIDI_MODES_e, 32, true},
    {"SVG_PDF_MANUAL", 38.28f, 46.92f, nullptr, 0, kSVG_PDF_MANUAL_e, 4, true},
    {"SVG_YOUTUBE", 60.0f, 42.0f, nullptr, 0, kSVG_YOUTUBE_e, 2, true},
    {"SVG_ZDT", 1812.63f, 481.46f, nullptr, 0, kSVG_ZDT_e, 28, true},
    {"SVG_ZD_BACK", 424.889f, 367.368f, nullptr, 0, kSVG_ZD_BACK_e, 6, true},
};

}  // namespace

const DrawingData& drawingData(DrawingId id) {
    const auto i = static_cast<std::uint16_t>(id);
    return kDrawings[i < static_cast<std::uint16_t>(DrawingId::Count) ? i : 0];
}

}  // namespace zd::artwork
