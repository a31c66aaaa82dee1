#pragma once

namespace engine {

// The outline of a picture whose sprite the SpriteLibrary does not define (a defined sprite is
// drawn from its own layers). A panel has rounded corners when it names a sprite and square
// ones when it names none.
enum class PictureShape { Panel, Ellipse };

}  // namespace engine
