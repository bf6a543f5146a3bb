// Peer of the workbook benchmark: exceljs' streaming workbook writer, the
// same cells as workbook_bench.cpp. Usage: node workbook_peers.js MODULES PATH ROWS
// (MODULES: the folder whose node_modules holds exceljs; see workbook_peers.sh).
const [modules, path, rowsText] = process.argv.slice(2);
const ExcelJS = require(require.resolve('exceljs', { paths: [modules] }));
const fs = require('fs');

(async () => {
  const rows = Number(rowsText);
  const start = process.hrtime.bigint();
  const wb = new ExcelJS.stream.xlsx.WorkbookWriter({ filename: path, useSharedStrings: false });
  const ws = wb.addWorksheet('Relatório');
  const header = [];
  for (let c = 0; c < 20; c++) header.push('Coluna ' + (c + 1));
  ws.addRow(header).commit();
  for (let r = 0; r < rows; r++) {
    const cells = new Array(20);
    for (let t = 0; t < 8; t++) cells[t] = 'Texto ' + t + ' linha ' + r;
    for (let n = 0; n < 12; n++) cells[8 + n] = r * 1.25 + n;
    ws.addRow(cells).commit();
  }
  ws.commit();
  await wb.commit();
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  const rss = process.resourceUsage().maxRSS;
  console.log(`seconds=${seconds.toFixed(4)} rss_kb=${rss} file_mb=${(fs.statSync(path).size / 1e6).toFixed(2)}`);
})();
