/*
 * Uploads ImGui's font atlas into one SDL texture, then replays each frame's draw lists as raw
 * triangle geometry on the same renderer. The texture's pointer serves as ImGui's texture id and
 * comes back with the draw commands, so no lookup table is needed. Drawing changes the renderer's
 * scale and clip rectangle, and both are reset at the end for whoever draws next.
 */
#include "engine/sdl/ImGuiSdlRenderer.h"

#include <SDL2/SDL.h>
#include <imgui.h>

namespace engine {

ImGuiSdlRenderer::ImGuiSdlRenderer(SDL_Renderer* renderer) : renderer(renderer) {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    font = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (font) {
        // The pitch is in bytes, four per RGBA pixel: an atlas 512 pixels wide has rows of 2048
        // bytes.
        SDL_UpdateTexture(font, nullptr, pixels, w * 4);
        SDL_SetTextureBlendMode(font, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(font, SDL_ScaleModeLinear);
    }
    io.Fonts->SetTexID(static_cast<ImTextureID>(font));
}

ImGuiSdlRenderer::~ImGuiSdlRenderer() {
    // The ImGui context may already be gone; while it lives, its atlas must not keep the id of a
    // destroyed texture.
    if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
    if (font) SDL_DestroyTexture(font);
}

void ImGuiSdlRenderer::render(const ImDrawData* data) {
    if (!data || data->DisplaySize.x <= 0 || data->DisplaySize.y <= 0) return;
    // ImGui works in window points; the renderer in pixels (they differ on high-density screens).
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const float sx = static_cast<float>(outW) / data->DisplaySize.x;
    const float sy = static_cast<float>(outH) / data->DisplaySize.y;
    SDL_RenderSetScale(renderer, sx, sy);
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* verts = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds two corners, SDL wants a corner and a size: with origin 0, (10, 20,
            // 110, 70) becomes x 10, y 20, w 100, h 50.
            const SDL_Rect clip{static_cast<int>(cmd.ClipRect.x - origin.x),
                                static_cast<int>(cmd.ClipRect.y - origin.y),
                                static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                                static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer, &clip);
            const ImDrawVert* v = verts + cmd.VtxOffset;
            // The command's indices are relative to its own vertex offset, so only the vertices
            // from there on are counted.
            const int count = list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset);
            SDL_RenderGeometryRaw(
                renderer, static_cast<SDL_Texture*>(cmd.GetTexID()), &v->pos.x, sizeof(ImDrawVert),
                reinterpret_cast<const SDL_Color*>(&v->col), sizeof(ImDrawVert), &v->uv.x, sizeof(ImDrawVert),
                count, indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1, 1);
}

}  // namespace engine
