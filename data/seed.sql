-- Shipped rows. The administrator's initial password is stored as plain
-- text; every password the program writes is stored hashed.
INSERT INTO user_table (user_name, user_password, user_qx) VALUES ('Admin', '9517', '系统管理员');

INSERT INTO dot_set (dot_sl, dot_je, dot_bfb, dot_tj) VALUES (2, 2, 2, 3);

-- Both directions of every pair of volume units and of weight units.
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方米', '立方厘米', 1000000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方米', '立方毫米', 1000000000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方厘米', '立方米', 1e-06);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方厘米', '立方毫米', 1000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方毫米', '立方米', 1e-09);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方毫米', '立方厘米', 0.001);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('千克', '公斤', 1.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('千克', '斤', 2.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('千克', '克', 1000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('公斤', '千克', 1.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('公斤', '斤', 2.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('公斤', '克', 1000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('斤', '千克', 0.5);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('斤', '公斤', 0.5);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('斤', '克', 500.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('克', '千克', 0.001);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('克', '公斤', 0.001);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('克', '斤', 0.002);

-- Raw-material list columns 2 to 19, one per shown field; the label index is
-- the dialogs' caption label of the field (0 to 17).
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('12', '编号', '编号', 'L', 'T', 80, 'text', 1, 0, 'ylsx_id');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('13', '原料名称', '原料名称', 'L', 'T', 120, 'text', 2, 1, 'ylsx_name');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('14', '别名', '别名', 'L', 'T', 90, 'text', 3, 2, 'ylsx_bm');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('15', '型号', '型号', 'L', 'T', 80, 'text', 4, 3, 'ylsx_xh');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('16', '规格', '规格', 'L', 'T', 80, 'text', 5, 4, 'ylsx_gg');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('17', '产地', '产地', 'L', 'T', 80, 'combo', 6, 5, 'ylsx_cd');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('18', '包装', '包装', 'L', 'T', 70, 'combo', 7, 6, 'ylsx_bz');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('19', '计量单位', '计量单位', 'M', 'T', 70, 'combo', 8, 7, 'ylsx_jldw');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('20', '原料类别', '原料类别', 'L', 'T', 90, 'combo', 9, 8, 'ylsx_yllb');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('21', '进货单价', '进货单价', 'R', 'T', 80, 'money', 10, 9, 'ylsx_jhdj');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('22', '库存上限', '库存上限', 'R', 'T', 80, 'weight', 11, 10, 'ylsx_kcsx');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('23', '库存下限', '库存下限', 'R', 'T', 80, 'weight', 12, 11, 'ylsx_kcxx');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('24', '说明', '说明', 'L', 'T', 150, 'text', 13, 12, 'ylsx_sm');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('25', '自定义1', '自定义1', 'L', 'T', 80, 'text', 14, 13, 'ylsx_zdy1');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('26', '自定义2', '自定义2', 'L', 'T', 80, 'text', 15, 14, 'ylsx_zdy2');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('27', '自定义3', '自定义3', 'L', 'T', 80, 'text', 16, 15, 'ylsx_zdy3');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('28', '自定义4', '自定义4', 'L', 'T', 80, 'text', 17, 16, 'ylsx_zdy4');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('29', '自定义5', '自定义5', 'L', 'T', 80, 'text', 18, 17, 'ylsx_zdy5');

-- Category list columns 1 to 3: top, middle and leaf name.
INSERT INTO yllb_grid_set (yllb_grid_id, yllb_grid_name2, yllb_grid_alignment, yllb_grid_visible, yllb_grid_width, yllb_grid_type) VALUES ('11', '爷分类', 'L', 'T', 120, 'text');
INSERT INTO yllb_grid_set (yllb_grid_id, yllb_grid_name2, yllb_grid_alignment, yllb_grid_visible, yllb_grid_width, yllb_grid_type) VALUES ('12', '父分类', 'L', 'T', 120, 'text');
INSERT INTO yllb_grid_set (yllb_grid_id, yllb_grid_name2, yllb_grid_alignment, yllb_grid_visible, yllb_grid_width, yllb_grid_type) VALUES ('13', '原料分类', 'L', 'T', 150, 'text');

-- Product list columns 2 to 19, one per shown field; the label index is the
-- dialogs' caption label of the field (0 to 17).
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('12', '编号', '编号', 'L', 'T', 80, 'text', 1, 0, 'cpsx_ID');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('13', '产品名称', '产品名称', 'L', 'T', 120, 'text', 2, 1, 'cpsx_name');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('14', '别名', '别名', 'L', 'T', 90, 'text', 3, 2, 'cpsx_bm');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('15', '型号', '型号', 'L', 'T', 80, 'text', 4, 3, 'cpsx_xh');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('16', '规格', '规格', 'L', 'T', 80, 'text', 5, 4, 'cpsx_gg');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('17', '包装', '包装', 'L', 'T', 70, 'combo', 6, 5, 'cpsx_bz');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('18', '计量单位', '计量单位', 'M', 'T', 70, 'combo', 7, 6, 'cpsx_jldw');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('19', '产品类别', '产品类别', 'L', 'T', 90, 'combo', 8, 7, 'cpsx_yllb');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('20', '销售单价', '销售单价', 'R', 'T', 80, 'money', 9, 8, 'cpsx_jhdj');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('21', '库存上限', '库存上限', 'R', 'T', 80, 'weight', 10, 9, 'cpsx_kcsx');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('22', '库存下限', '库存下限', 'R', 'T', 80, 'weight', 11, 10, 'cpsx_kcxx');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('23', '说明', '说明', 'L', 'T', 150, 'text', 12, 11, 'cpsx_sm');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('24', '自定义1', '自定义1', 'L', 'T', 80, 'text', 13, 12, 'cpsx_zdy1');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('25', '自定义2', '自定义2', 'L', 'T', 80, 'text', 14, 13, 'cpsx_zdy2');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('26', '自定义3', '自定义3', 'L', 'T', 80, 'text', 15, 14, 'cpsx_zdy3');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('27', '自定义4', '自定义4', 'L', 'T', 80, 'text', 16, 15, 'cpsx_zdy4');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('28', '自定义5', '自定义5', 'L', 'T', 80, 'text', 17, 16, 'cpsx_zdy5');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('29', '自定义6', '自定义6', 'L', 'T', 80, 'text', 18, 17, 'cpsx_zdy6');

-- Product category list columns 1 to 3: top, middle and leaf name.
INSERT INTO cplb_grid_set (cplb_grid_id, cplb_grid_name2, cplb_grid_alignment, cplb_grid_visible, cplb_grid_width, cplb_grid_type) VALUES ('11', '爷分类', 'L', 'T', 120, 'text');
INSERT INTO cplb_grid_set (cplb_grid_id, cplb_grid_name2, cplb_grid_alignment, cplb_grid_visible, cplb_grid_width, cplb_grid_type) VALUES ('12', '父分类', 'L', 'T', 120, 'text');
INSERT INTO cplb_grid_set (cplb_grid_id, cplb_grid_name2, cplb_grid_alignment, cplb_grid_visible, cplb_grid_width, cplb_grid_type) VALUES ('13', '产品分类', 'L', 'T', 150, 'text');

-- Customer list columns 2 to 25, one per field in field order; the label
-- index is the dialogs' caption label of the field (0 to 23).
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('12', '客户代码', '客户代码', 'L', 'T', 80, 'text', 1, 0, 'kh_id');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('13', '客户名称', '客户名称', 'L', 'T', 140, 'text', 2, 1, 'kh_name');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('14', '供求类型', '供求类型', 'M', 'T', 70, 'combo', 3, 2, 'kh_gqlx');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('15', '批零类型', '批零类型', 'M', 'T', 70, 'combo', 4, 3, 'kh_pllx');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('16', '结算方式', '结算方式', 'M', 'T', 70, 'combo', 5, 4, 'kh_jsfs');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('17', '地址', '地址', 'L', 'T', 160, 'text', 6, 5, 'kh_addr');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('18', '邮政编码', '邮政编码', 'M', 'T', 70, 'text', 7, 6, 'kh_yzbm');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('19', '传真', '传真', 'L', 'T', 90, 'text', 8, 7, 'kh_cz');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('20', '电话区号', '电话区号', 'M', 'T', 70, 'text', 9, 8, 'kh_qh');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('21', '电话', '电话', 'L', 'T', 100, 'text', 10, 9, 'kh_tele');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('22', '企业性质', '企业性质', 'L', 'T', 90, 'combo', 11, 10, 'kh_qyxz');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('23', '联系人', '联系人', 'L', 'T', 70, 'text', 12, 11, 'kh_lxr');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('24', '职务', '职务', 'L', 'T', 70, 'text', 13, 12, 'kh_zw');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('25', '性别', '性别', 'M', 'T', 50, 'combo', 14, 13, 'kh_sex');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('26', '生日', '生日', 'M', 'T', 90, 'date', 15, 14, 'kh_brithday');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('27', '联系方式', '联系方式', 'L', 'T', 120, 'text', 16, 15, 'kh_lxfs');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('28', '地区', '地区', 'L', 'T', 70, 'combo', 17, 16, 'kh_dq');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('29', '省份', '省份', 'L', 'T', 70, 'combo', 18, 17, 'kh_sf');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('30', '城市', '城市', 'L', 'T', 70, 'combo', 19, 18, 'kh_cs');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('31', '折扣', '折扣', 'R', 'T', 60, 'money', 20, 19, 'kh_zk');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('32', '自定义1', '自定义1', 'L', 'T', 80, 'text', 21, 20, 'kh_zdy1');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('33', '自定义2', '自定义2', 'L', 'T', 80, 'text', 22, 21, 'kh_zdy2');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('34', '自定义3', '自定义3', 'L', 'T', 80, 'text', 23, 22, 'kh_zdy3');
INSERT INTO kh_grid_set (kh_grid_id, kh_grid_name1, kh_grid_name2, kh_grid_alignment, kh_grid_visible, kh_grid_width, kh_grid_type, kh_grid_code, kh_grid_label, kh_grid_zd) VALUES ('35', '自定义4', '自定义4', 'L', 'T', 80, 'text', 24, 23, 'kh_zdy4');

-- Supplier list columns 2 to 25, as the customers' with five spare fields.
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('12', '供应商代码', '供应商代码', 'L', 'T', 80, 'text', 1, 0, 'gys_id');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('13', '供应商名称', '供应商名称', 'L', 'T', 140, 'text', 2, 1, 'gys_name');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('14', '供求类型', '供求类型', 'M', 'T', 70, 'combo', 3, 2, 'gys_gqlx');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('15', '批零类型', '批零类型', 'M', 'T', 70, 'combo', 4, 3, 'gys_pllx');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('16', '结算方式', '结算方式', 'M', 'T', 70, 'combo', 5, 4, 'gys_jsfs');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('17', '地址', '地址', 'L', 'T', 160, 'text', 6, 5, 'gys_addr');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('18', '邮政编码', '邮政编码', 'M', 'T', 70, 'text', 7, 6, 'gys_yzbm');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('19', '传真', '传真', 'L', 'T', 90, 'text', 8, 7, 'gys_cz');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('20', '电话区号', '电话区号', 'M', 'T', 70, 'text', 9, 8, 'gys_qh');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('21', '电话', '电话', 'L', 'T', 100, 'text', 10, 9, 'gys_tele');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('22', '企业性质', '企业性质', 'L', 'T', 90, 'combo', 11, 10, 'gys_qyxz');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('23', '联系人', '联系人', 'L', 'T', 70, 'text', 12, 11, 'gys_lxr');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('24', '职务', '职务', 'L', 'T', 70, 'text', 13, 12, 'gys_zw');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('25', '性别', '性别', 'M', 'T', 50, 'combo', 14, 13, 'gys_sex');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('26', '生日', '生日', 'M', 'T', 90, 'date', 15, 14, 'gys_brithday');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('27', '联系方式', '联系方式', 'L', 'T', 120, 'text', 16, 15, 'gys_lxfs');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('28', '地区', '地区', 'L', 'T', 70, 'combo', 17, 16, 'gys_dq');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('29', '省份', '省份', 'L', 'T', 70, 'combo', 18, 17, 'gys_sf');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('30', '城市', '城市', 'L', 'T', 70, 'combo', 19, 18, 'gys_cs');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('31', '自定义1', '自定义1', 'L', 'T', 80, 'text', 20, 19, 'gys_zdy1');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('32', '自定义2', '自定义2', 'L', 'T', 80, 'text', 21, 20, 'gys_zdy2');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('33', '自定义3', '自定义3', 'L', 'T', 80, 'text', 22, 21, 'gys_zdy3');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('34', '自定义4', '自定义4', 'L', 'T', 80, 'text', 23, 22, 'gys_zdy4');
INSERT INTO gys_grid_set (gys_grid_id, gys_grid_name1, gys_grid_name2, gys_grid_alignment, gys_grid_visible, gys_grid_width, gys_grid_type, gys_grid_code, gys_grid_label, gys_grid_zd) VALUES ('35', '自定义5', '自定义5', 'L', 'T', 80, 'text', 24, 23, 'gys_zdy5');

-- Formula editor columns 2 to 14. The material captions are the raw-material
-- list's, so that a pick fills them; 进货单价 carries the cost price.
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('12', '序号', 'M', 'T', 50, 'text', 1, 'cppf_num');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('13', '编号', 'L', 'T', 80, 'text', 2, 'cppf_ID');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('14', '原料名称', 'L', 'T', 120, 'text', 3, 'cppf_name');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('15', '别名', 'L', 'T', 90, 'text', 4, 'cppf_bm');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('16', '原料用量(%)', 'R', 'T', 90, 'bfb', 5, 'cppf_ylyl');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('17', '型号', 'L', 'T', 80, 'text', 6, 'cppf_xh');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('18', '规格', 'L', 'T', 80, 'text', 7, 'cppf_gg');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('19', '产地', 'L', 'T', 80, 'text', 8, 'cppf_cd');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('20', '包装', 'L', 'T', 70, 'text', 9, 'cppf_bz');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('21', '计量单位', 'M', 'T', 70, 'text', 10, 'cppf_jldw');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('22', '进货单价', 'R', 'T', 80, 'money', 14, 'cppf_cbdj');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('23', '原料类别', 'L', 'T', 90, 'text', 11, 'cppf_yllb');
INSERT INTO cppf_grid_set (cppf_grid_id, cppf_grid_name2, cppf_grid_alignment, cppf_grid_visible, cppf_grid_width, cppf_grid_type, cppf_grid_code, cppf_grid_zd) VALUES ('24', '说明', 'L', 'T', 150, 'text', 12, 'cppf_sm');

-- Region and location lists: written by position, captions our own.
INSERT INTO dq_grid_set (dq_grid_id, dq_grid_name2, dq_grid_alignment, dq_grid_visible, dq_grid_width, dq_grid_type) VALUES ('12', '地区', 'L', 'T', 120, 'text');
INSERT INTO dq_grid_set (dq_grid_id, dq_grid_name2, dq_grid_alignment, dq_grid_visible, dq_grid_width, dq_grid_type) VALUES ('13', '省份', 'L', 'T', 120, 'text');
INSERT INTO dq_grid_set (dq_grid_id, dq_grid_name2, dq_grid_alignment, dq_grid_visible, dq_grid_width, dq_grid_type) VALUES ('14', '城市', 'L', 'T', 120, 'text');
INSERT INTO dq_grid_set (dq_grid_id, dq_grid_name2, dq_grid_alignment, dq_grid_visible, dq_grid_width, dq_grid_type) VALUES ('15', '区号', 'M', 'T', 90, 'text');
INSERT INTO ckcw_grid_set (ckcw_grid_id, ckcw_grid_name2, ckcw_grid_alignment, ckcw_grid_visible, ckcw_grid_width, ckcw_grid_type) VALUES ('12', '仓库', 'L', 'T', 150, 'text');
INSERT INTO ckcw_grid_set (ckcw_grid_id, ckcw_grid_name2, ckcw_grid_alignment, ckcw_grid_visible, ckcw_grid_width, ckcw_grid_type) VALUES ('13', '仓位', 'L', 'T', 150, 'text');

-- Production order task grid columns 2 to 14, in the fixed task-row order.
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('12', '样式类别', 'L', 'T', 90, 'text');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('13', '样式名称', 'L', 'T', 100, 'text');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('14', '客户名称', 'L', 'T', 110, 'text');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('15', '数量', 'R', 'T', 50, 'text');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('16', '长度', 'R', 'T', 55, 'cd');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('17', '宽度', 'R', 'T', 55, 'cd');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('18', '厚度', 'R', 'T', 55, 'cd');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('19', '单位体积', 'R', 'T', 70, 'tj');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('20', '体积合计', 'R', 'T', 70, 'tj');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('21', '体积单位', 'M', 'T', 60, 'text');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('22', '单位重量', 'R', 'T', 70, 'weight');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('23', '重量合计', 'R', 'T', 70, 'weight');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('24', '重量单位', 'M', 'T', 60, 'text');

-- Production order raw-material grid columns, found by their captions.
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('12', '序号', 'M', 'T', 40, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('13', '编号', 'L', 'T', 70, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('14', '原料名称', 'L', 'T', 100, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('15', '别名', 'L', 'T', 70, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('16', '百分比', 'R', 'T', 60, 'bfb');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('17', '用量', 'R', 'T', 70, 'weight');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('18', '计量单位', 'M', 'T', 60, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('19', '型号', 'L', 'T', 60, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('20', '规格', 'L', 'T', 60, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('21', '产地', 'L', 'T', 60, 'text');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('12', '样板名称', '样板名称', 'L', 'T', 120, 'text', 2, 0, 'ybjl_ybmc');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('13', '发出日期', '发出日期', 'M', 'T', 90, 'date', 3, 1, 'ybjl_fcrq');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('14', '客户编码', '客户编码', 'L', 'T', 80, 'text', 4, 2, 'ybjl_khid');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('15', '客户名称', '客户名称', 'L', 'T', 140, 'text', 5, 3, 'ybjl_khmc');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('16', '发出方式', '发出方式', 'M', 'T', 70, 'combo', 6, 4, 'ybjl_fcfs');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('17', '数量', '数量', 'R', 'T', 60, 'sl', 7, 5, 'ybjl_sl');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('18', '押金价格', '押金价格', 'R', 'T', 80, 'money', 8, 6, 'ybjl_yjjg');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('19', '销售价格', '销售价格', 'R', 'T', 80, 'money', 9, 7, 'ybjl_xsjg');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('20', '返还日期', '返还日期', 'M', 'T', 90, 'date', 10, 8, 'ybjl_fhrq');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('21', '是否返还', '是否返还', 'M', 'T', 70, 'combo', 11, 9, 'ybjl_sffh');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('22', '说明', '说明', 'L', 'T', 160, 'text', 12, 10, 'ybjl_sm');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('23', '自定义1', '自定义1', 'L', 'T', 80, 'text', 13, 11, 'ybjl_zdy1');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('24', '自定义2', '自定义2', 'L', 'T', 80, 'text', 14, 12, 'ybjl_zdy2');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('25', '自定义3', '自定义3', 'L', 'T', 80, 'text', 15, 13, 'ybjl_zdy3');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('26', '自定义4', '自定义4', 'L', 'T', 80, 'text', 16, 14, 'ybjl_zdy4');
INSERT INTO ybjl_grid_set (ybjl_grid_id, ybjl_grid_name1, ybjl_grid_name2, ybjl_grid_alignment, ybjl_grid_visible, ybjl_grid_width, ybjl_grid_type, ybjl_grid_code, ybjl_grid_label, ybjl_grid_zd) VALUES ('27', '自定义5', '自定义5', 'L', 'T', 80, 'text', 17, 15, 'ybjl_zdy5');


-- The receipt line grid: one row per field of ls_cgrk_table, in field order.
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('12', '编号', '编号', 'L', 'T', 80, 'text', 1, 0, 'cgrk_mx_ylid');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('13', '原料名称', '原料名称', 'L', 'T', 120, 'text', 2, 1, 'cgrk_mx_ylmc');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('14', '别名', '别名', 'L', 'T', 80, 'text', 3, 2, 'cgrk_mx_bm');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('15', '型号', '型号', 'L', 'T', 70, 'text', 4, 3, 'cgrk_mx_xh');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('16', '规格', '规格', 'L', 'T', 70, 'text', 5, 4, 'cgrk_mx_gg');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('17', '产地', '产地', 'L', 'T', 70, 'text', 6, 5, 'cgrk_mx_cd');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('18', '包装', '包装', 'L', 'T', 70, 'text', 7, 6, 'cgrk_mx_bz');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('19', '计量单位', '计量单位', 'M', 'T', 70, 'text', 8, 7, 'cgrk_mx_jldw');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('20', '原料类别', '原料类别', 'L', 'T', 80, 'text', 9, 8, 'cgrk_mx_yllb');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('21', '批号', '批号', 'L', 'T', 80, 'text', 10, 9, 'cgrk_mx_ph');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('22', '数量', '数量', 'R', 'T', 80, 'weight', 11, 10, 'cgrk_mx_sl');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('23', '购入单价', '购入单价', 'R', 'T', 80, 'money', 12, 11, 'cgrk_mx_grdj');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('24', '金额', '金额', 'R', 'T', 90, 'money', 13, 12, 'cgrk_mx_je');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('25', '仓库', '仓库', 'L', 'T', 80, 'text', 14, 13, 'cgrk_mx_ck');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('26', '仓位', '仓位', 'L', 'T', 80, 'text', 15, 14, 'cgrk_mx_cw');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('27', '自定义1', '自定义1', 'L', 'T', 80, 'text', 16, 15, 'cgrk_mx_zdy1');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('28', '自定义2', '自定义2', 'L', 'T', 80, 'text', 17, 16, 'cgrk_mx_zdy2');
INSERT INTO ls_cgrk_grid_set (ls_cgrk_grid_id, ls_cgrk_grid_name1, ls_cgrk_grid_name2, ls_cgrk_grid_alignment, ls_cgrk_grid_visible, ls_cgrk_grid_width, ls_cgrk_grid_type, ls_cgrk_grid_code, ls_cgrk_grid_label, ls_cgrk_grid_zd) VALUES ('29', '自定义3', '自定义3', 'L', 'T', 80, 'text', 18, 17, 'cgrk_mx_zdy3');

-- The production task query list: one column per shown task field.
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('12', '生产单号', '生产单号', 'L', 'T', 95, 'text', 'scd_mx_dh');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('13', '生产日期', '生产日期', 'M', 'T', 85, 'date', 'scd_mx_scrq');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('14', '制单人', '制单人', 'L', 'T', 70, 'text', 'scd_mx_zdr');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('15', '制单日期', '制单日期', 'M', 'T', 85, 'date', 'scd_mx_zdrq');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('16', '产品编号', '产品编号', 'L', 'T', 80, 'text', 'scd_mx_cpid');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('17', '产品名称', '产品名称', 'L', 'T', 110, 'text', 'scd_mx_cpmc');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('18', '生产车间', '生产车间', 'L', 'T', 80, 'combo', 'scd_mx_sccj');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('19', '说明', '说明', 'L', 'T', 100, 'text', 'scd_mx_sm');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('20', '样式类别', '样式类别', 'L', 'T', 70, 'combo', 'scd_mx_yslb');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('21', '样式名称', '样式名称', 'L', 'T', 90, 'combo', 'scd_mx_ysmc');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('22', '客户名称', '客户名称', 'L', 'T', 100, 'text', 'scd_mx_khmc');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('23', '数量', '数量', 'R', 'T', 50, 'sl', 'scd_mx_sl');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('24', '长', '长', 'R', 'T', 50, 'cd', 'scd_mx_cd');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('25', '宽', '宽', 'R', 'T', 50, 'cd', 'scd_mx_kd');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('26', '高', '高', 'R', 'T', 50, 'cd', 'scd_mx_gd');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('27', '单位体积', '单位体积', 'R', 'T', 70, 'tj', 'scd_mx_tj');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('28', '总体积', '总体积', 'R', 'T', 70, 'tj', 'scd_mx_tjhj');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('29', '体积单位', '体积单位', 'M', 'T', 65, 'combo', 'scd_mx_tjdw');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('30', '单位重量', '单位重量', 'R', 'T', 70, 'weight', 'scd_mx_zl');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('31', '总重量', '总重量', 'R', 'T', 70, 'weight', 'scd_mx_zlhj');
INSERT INTO scdcx_grid_set (scdcx_grid_id, scdcx_grid_name1, scdcx_grid_name2, scdcx_grid_alignment, scdcx_grid_visible, scdcx_grid_width, scdcx_grid_type, scdcx_grid_zd) VALUES ('32', '重量单位', '重量单位', 'M', 'T', 65, 'combo', 'scd_mx_zldw');
