#pragma once

namespace kelmo {

// Adds the product's configuration and the parental gate to the resources.
void AddGrowthResources();

void BuildWebviewerScene();

}  // namespace kelmo
