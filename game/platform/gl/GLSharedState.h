#pragma once

#include <cstdint>
#include <unordered_set>

// What the OpenGL back-end keeps of its context's state that deleting a texture touches: the
// open begin/end and the textures whose filters are nearest. The renderer shares it with the
// textures and fonts it makes, so that a texture deleted while a run of primitives is open is
// still freed (GL refuses a delete between a begin and its end) and its filter is forgotten.
class GLSharedState {
public:
    // What the open begin/end draws; None outside one.
    enum class Run { None, Triangles, Quads, Lines };

    Run run() const { return run_; }
    // Begins a run of the kind unless one is open already, ending another kind first; true
    // when it made a begin.
    bool open(Run kind);
    // Ends the open run, before any call that may not come between a begin and its end.
    void close();

    // Whether the texture's filters are nearest already, and noting that they are.
    bool nearest(std::uint32_t name) const { return nearest_.count(name) != 0; }
    void setNearest(std::uint32_t name) { nearest_.insert(name); }

    // Deletes the texture in GL, after ending the open run; its filter is forgotten. Once the
    // context is gone there is nothing to delete.
    void deleteTexture(std::uint32_t name);
    // The renderer's context is destroyed: textures that outlive it make no GL calls.
    void contextGone();

private:
    Run run_ = Run::None;
    bool live_ = true;
    std::unordered_set<std::uint32_t> nearest_;
};
