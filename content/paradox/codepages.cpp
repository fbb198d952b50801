// Code page tables (placeholder).
