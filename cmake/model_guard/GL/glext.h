#error "model layers must not use OpenGL: drawing belongs to the UI layer"
