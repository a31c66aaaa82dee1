// A localStorage for node, which has none: the store's tests run against it. `limit` makes
// longer values fail as a full storage does.
if (typeof window === 'undefined') {
  const items = new Map();
  globalThis.window = {
    localStorage: {
      limit: Infinity,
      getItem(k) { return items.has(String(k)) ? items.get(String(k)) : null; },
      setItem(k, v) {
        if (String(v).length > this.limit) throw new Error('QuotaExceededError');
        items.set(String(k), String(v));
      },
      removeItem(k) { items.delete(String(k)); },
      key(i) { return Array.from(items.keys())[i] ?? null; },
      clear() { items.clear(); },
      get length() { return items.size; },
    },
  };
}
