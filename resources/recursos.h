#pragma once

// The resources live in a static library, so they must be registered by hand once
// before the first picture or style sheet is loaded.
void iniciarRecursos();
