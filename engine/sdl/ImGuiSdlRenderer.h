#pragma once

struct SDL_Renderer;
struct SDL_Texture;
struct ImDrawData;

namespace engine {

/// Draws Dear ImGui's output with SDL_RenderGeometry. Debian's Dear ImGui ships the SDL2
/// platform backend but not the SDL renderer one, so this small one is ours.
class ImGuiSdlRenderer {
  public:
    /// Needs a current ImGui context; uploads its font atlas.
    explicit ImGuiSdlRenderer(SDL_Renderer* renderer);
    ~ImGuiSdlRenderer();
    ImGuiSdlRenderer(const ImGuiSdlRenderer&) = delete;
    ImGuiSdlRenderer& operator=(const ImGuiSdlRenderer&) = delete;

    void render(const ImDrawData* data);

  private:
    SDL_Renderer* renderer;
    SDL_Texture* font = nullptr;
};

}  // namespace engine
