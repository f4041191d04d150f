#pragma once

namespace kelmo {

class JellyEye;
class SceneObject;

JellyEye& BuildJellyEye(SceneObject& object);

// Only what is seen of an eye: the parts "EyeRoot", "UpperLid", "LowerLid" and "Pupil", and a ClipPlayer with the
// eye's clips. For eyes outside the game scene.
void BuildEyeball(SceneObject& object);

// "Skyquads/SkyQuad" and "Skyquads/SkyQuad_inside", each also with "_LowEnd": templates of a MeshRenderer.
void AddSkyTemplates();

}  // namespace kelmo
